file(REMOVE_RECURSE
  "CMakeFiles/pw_game_tests.dir/game/FloodFillReference.cpp.o"
  "CMakeFiles/pw_game_tests.dir/game/FloodFillReference.cpp.o.d"
  "CMakeFiles/pw_game_tests.dir/game/test_brush_shapes.cpp.o"
  "CMakeFiles/pw_game_tests.dir/game/test_brush_shapes.cpp.o.d"
  "CMakeFiles/pw_game_tests.dir/game/test_floodfill.cpp.o"
  "CMakeFiles/pw_game_tests.dir/game/test_floodfill.cpp.o.d"
  "CMakeFiles/pw_game_tests.dir/game/test_paint_canvas.cpp.o"
  "CMakeFiles/pw_game_tests.dir/game/test_paint_canvas.cpp.o.d"
  "CMakeFiles/pw_game_tests.dir/game/test_paint_pointer.cpp.o"
  "CMakeFiles/pw_game_tests.dir/game/test_paint_pointer.cpp.o.d"
  "CMakeFiles/pw_game_tests.dir/game/test_shell_flow.cpp.o"
  "CMakeFiles/pw_game_tests.dir/game/test_shell_flow.cpp.o.d"
  "CMakeFiles/pw_game_tests.dir/game/test_shell_gamedata.cpp.o"
  "CMakeFiles/pw_game_tests.dir/game/test_shell_gamedata.cpp.o.d"
  "CMakeFiles/pw_game_tests.dir/game/test_shell_menus.cpp.o"
  "CMakeFiles/pw_game_tests.dir/game/test_shell_menus.cpp.o.d"
  "CMakeFiles/pw_game_tests.dir/game/test_shell_progress.cpp.o"
  "CMakeFiles/pw_game_tests.dir/game/test_shell_progress.cpp.o.d"
  "CMakeFiles/pw_game_tests.dir/game/test_shell_sound.cpp.o"
  "CMakeFiles/pw_game_tests.dir/game/test_shell_sound.cpp.o.d"
  "pw_game_tests"
  "pw_game_tests.pdb"
  "pw_game_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pw_game_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
