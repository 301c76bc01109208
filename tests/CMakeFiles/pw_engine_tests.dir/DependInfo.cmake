
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/tests/engine/test_anim_animator.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_anim_animator.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_anim_animator.cpp.o.d"
  "/work/main/tests/engine/test_anim_controller.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_anim_controller.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_anim_controller.cpp.o.d"
  "/work/main/tests/engine/test_audio_clip.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_audio_clip.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_audio_clip.cpp.o.d"
  "/work/main/tests/engine/test_audio_mixer.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_audio_mixer.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_audio_mixer.cpp.o.d"
  "/work/main/tests/engine/test_audio_source.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_audio_source.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_audio_source.cpp.o.d"
  "/work/main/tests/engine/test_audio_synth.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_audio_synth.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_audio_synth.cpp.o.d"
  "/work/main/tests/engine/test_core_eventlist.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_eventlist.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_eventlist.cpp.o.d"
  "/work/main/tests/engine/test_core_input.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_input.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_input.cpp.o.d"
  "/work/main/tests/engine/test_core_invoke.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_invoke.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_invoke.cpp.o.d"
  "/work/main/tests/engine/test_core_lifecycle.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_lifecycle.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_lifecycle.cpp.o.d"
  "/work/main/tests/engine/test_core_lookup.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_lookup.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_lookup.cpp.o.d"
  "/work/main/tests/engine/test_core_prefab.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_prefab.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_prefab.cpp.o.d"
  "/work/main/tests/engine/test_core_scene.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_scene.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_scene.cpp.o.d"
  "/work/main/tests/engine/test_core_sequence.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_sequence.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_sequence.cpp.o.d"
  "/work/main/tests/engine/test_core_transform.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_transform.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_core_transform.cpp.o.d"
  "/work/main/tests/engine/test_fx_lines.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_fx_lines.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_fx_lines.cpp.o.d"
  "/work/main/tests/engine/test_fx_particles.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_fx_particles.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_fx_particles.cpp.o.d"
  "/work/main/tests/engine/test_physics_bodies.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_physics_bodies.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_physics_bodies.cpp.o.d"
  "/work/main/tests/engine/test_physics_queries.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_physics_queries.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_physics_queries.cpp.o.d"
  "/work/main/tests/engine/test_physics_triggers.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_physics_triggers.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_physics_triggers.cpp.o.d"
  "/work/main/tests/engine/test_platform_clock.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_clock.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_clock.cpp.o.d"
  "/work/main/tests/engine/test_platform_datafolder.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_datafolder.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_datafolder.cpp.o.d"
  "/work/main/tests/engine/test_platform_datetime.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_datetime.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_datetime.cpp.o.d"
  "/work/main/tests/engine/test_platform_files.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_files.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_files.cpp.o.d"
  "/work/main/tests/engine/test_platform_log.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_log.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_log.cpp.o.d"
  "/work/main/tests/engine/test_platform_prefstore.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_prefstore.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_prefstore.cpp.o.d"
  "/work/main/tests/engine/test_platform_random.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_random.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_platform_random.cpp.o.d"
  "/work/main/tests/engine/test_render_sprites.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_render_sprites.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_render_sprites.cpp.o.d"
  "/work/main/tests/engine/test_render_textures.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_render_textures.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_render_textures.cpp.o.d"
  "/work/main/tests/engine/test_render_ui.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_render_ui.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_render_ui.cpp.o.d"
  "/work/main/tests/engine/test_ui_eventlist.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_ui_eventlist.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_ui_eventlist.cpp.o.d"
  "/work/main/tests/engine/test_ui_events.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_ui_events.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_ui_events.cpp.o.d"
  "/work/main/tests/engine/test_ui_widgets.cpp" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_ui_widgets.cpp.o" "gcc" "tests/CMakeFiles/pw_engine_tests.dir/engine/test_ui_widgets.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/engine/CMakeFiles/pw_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
