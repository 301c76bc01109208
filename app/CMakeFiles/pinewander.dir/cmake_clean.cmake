file(REMOVE_RECURSE
  "CMakeFiles/pinewander.dir/main.cpp.o"
  "CMakeFiles/pinewander.dir/main.cpp.o.d"
  "pinewander"
  "pinewander.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pinewander.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
