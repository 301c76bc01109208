# Build-time sounds: pw_synth writes every game sound into the build tree's
# assets/sounds/. Included at the end of assets/CMakeLists.txt.
# The engine's sound output needs SDL2_mixer as well.
find_package(SDL2_mixer REQUIRED GLOBAL)
target_link_libraries(pw_engine PUBLIC SDL2_mixer::SDL2_mixer)

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/synth ${PROJECT_BINARY_DIR}/tools/synth)
set(PW_SOUNDS click pop bubble splash water_loop wind_loop cheer fanfare star_ding coin whoosh
  error_buzz camera_shutter scrub_loop tune_loop)
set(PW_SOUND_DIR ${PROJECT_BINARY_DIR}/assets/sounds)
set(PW_SOUND_FILES)
foreach(sound ${PW_SOUNDS})
  list(APPEND PW_SOUND_FILES ${PW_SOUND_DIR}/${sound}.wav)
endforeach()
add_custom_command(OUTPUT ${PW_SOUND_FILES}
  COMMAND pw_synth ${PW_SOUND_DIR} ${PW_SOUNDS}
  DEPENDS pw_synth COMMENT "Synthesising sounds" VERBATIM)
add_custom_target(pw_sounds ALL DEPENDS ${PW_SOUND_FILES})
