
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/game/FloodFillReference.cpp" "tests/CMakeFiles/pw_game_tests.dir/game/FloodFillReference.cpp.o" "gcc" "tests/CMakeFiles/pw_game_tests.dir/game/FloodFillReference.cpp.o.d"
  "/work/main/tests/game/test_brush_shapes.cpp" "tests/CMakeFiles/pw_game_tests.dir/game/test_brush_shapes.cpp.o" "gcc" "tests/CMakeFiles/pw_game_tests.dir/game/test_brush_shapes.cpp.o.d"
  "/work/main/tests/game/test_floodfill.cpp" "tests/CMakeFiles/pw_game_tests.dir/game/test_floodfill.cpp.o" "gcc" "tests/CMakeFiles/pw_game_tests.dir/game/test_floodfill.cpp.o.d"
  "/work/main/tests/game/test_paint_canvas.cpp" "tests/CMakeFiles/pw_game_tests.dir/game/test_paint_canvas.cpp.o" "gcc" "tests/CMakeFiles/pw_game_tests.dir/game/test_paint_canvas.cpp.o.d"
  "/work/main/tests/game/test_paint_pointer.cpp" "tests/CMakeFiles/pw_game_tests.dir/game/test_paint_pointer.cpp.o" "gcc" "tests/CMakeFiles/pw_game_tests.dir/game/test_paint_pointer.cpp.o.d"
  "/work/main/tests/game/test_shell_flow.cpp" "tests/CMakeFiles/pw_game_tests.dir/game/test_shell_flow.cpp.o" "gcc" "tests/CMakeFiles/pw_game_tests.dir/game/test_shell_flow.cpp.o.d"
  "/work/main/tests/game/test_shell_gamedata.cpp" "tests/CMakeFiles/pw_game_tests.dir/game/test_shell_gamedata.cpp.o" "gcc" "tests/CMakeFiles/pw_game_tests.dir/game/test_shell_gamedata.cpp.o.d"
  "/work/main/tests/game/test_shell_menus.cpp" "tests/CMakeFiles/pw_game_tests.dir/game/test_shell_menus.cpp.o" "gcc" "tests/CMakeFiles/pw_game_tests.dir/game/test_shell_menus.cpp.o.d"
  "/work/main/tests/game/test_shell_progress.cpp" "tests/CMakeFiles/pw_game_tests.dir/game/test_shell_progress.cpp.o" "gcc" "tests/CMakeFiles/pw_game_tests.dir/game/test_shell_progress.cpp.o.d"
  "/work/main/tests/game/test_shell_sound.cpp" "tests/CMakeFiles/pw_game_tests.dir/game/test_shell_sound.cpp.o" "gcc" "tests/CMakeFiles/pw_game_tests.dir/game/test_shell_sound.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/game/CMakeFiles/pw_game.dir/DependInfo.cmake"
  "/work/main/engine/CMakeFiles/pw_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
