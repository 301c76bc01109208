file(REMOVE_RECURSE
  "CMakeFiles/pw_synth.dir/Sounds.cpp.o"
  "CMakeFiles/pw_synth.dir/Sounds.cpp.o.d"
  "CMakeFiles/pw_synth.dir/Tune.cpp.o"
  "CMakeFiles/pw_synth.dir/Tune.cpp.o.d"
  "CMakeFiles/pw_synth.dir/main.cpp.o"
  "CMakeFiles/pw_synth.dir/main.cpp.o.d"
  "pw_synth"
  "pw_synth.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pw_synth.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
