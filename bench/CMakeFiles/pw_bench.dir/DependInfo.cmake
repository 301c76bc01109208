
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/game/FloodFillReference.cpp" "bench/CMakeFiles/pw_bench.dir/__/tests/game/FloodFillReference.cpp.o" "gcc" "bench/CMakeFiles/pw_bench.dir/__/tests/game/FloodFillReference.cpp.o.d"
  "/work/main/bench/bench_engine.cpp" "bench/CMakeFiles/pw_bench.dir/bench_engine.cpp.o" "gcc" "bench/CMakeFiles/pw_bench.dir/bench_engine.cpp.o.d"
  "/work/main/bench/bench_floodfill.cpp" "bench/CMakeFiles/pw_bench.dir/bench_floodfill.cpp.o" "gcc" "bench/CMakeFiles/pw_bench.dir/bench_floodfill.cpp.o.d"
  "/work/main/bench/bench_fx.cpp" "bench/CMakeFiles/pw_bench.dir/bench_fx.cpp.o" "gcc" "bench/CMakeFiles/pw_bench.dir/bench_fx.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/game/CMakeFiles/pw_game.dir/DependInfo.cmake"
  "/work/main/engine/CMakeFiles/pw_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
