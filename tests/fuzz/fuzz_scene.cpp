// Scene files: any text loads (and its objects wake and are torn down) or is
// refused; a refused scene leaves nothing behind.
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/FuzzWorld.h"

PW_FUZZ_TARGET(scene) {
    static pw::fuzz::FuzzWorld world;
    world.LoadScene(pw::fuzz::Text(data, size));
    return 0;
}
