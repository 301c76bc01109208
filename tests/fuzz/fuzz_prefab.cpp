// Prefab files: any text is placed (beside the shipped prefabs it may nest) or
// refused, and a half-built instance is removed.
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/FuzzWorld.h"

PW_FUZZ_TARGET(prefab) {
    static pw::fuzz::FuzzWorld world;
    world.PlacePrefab(pw::fuzz::Text(data, size));
    return 0;
}
