file(REMOVE_RECURSE
  "CMakeFiles/pw_bench.dir/__/tests/game/FloodFillReference.cpp.o"
  "CMakeFiles/pw_bench.dir/__/tests/game/FloodFillReference.cpp.o.d"
  "CMakeFiles/pw_bench.dir/bench_engine.cpp.o"
  "CMakeFiles/pw_bench.dir/bench_engine.cpp.o.d"
  "CMakeFiles/pw_bench.dir/bench_floodfill.cpp.o"
  "CMakeFiles/pw_bench.dir/bench_floodfill.cpp.o.d"
  "CMakeFiles/pw_bench.dir/bench_fx.cpp.o"
  "CMakeFiles/pw_bench.dir/bench_fx.cpp.o.d"
  "pw_bench"
  "pw_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pw_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
