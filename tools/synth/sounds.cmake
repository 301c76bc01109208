# Build-time sounds: pw_synth writes every game sound into the build tree's
# assets/sounds/NAME.wav. Included at the end of assets/CMakeLists.txt.
#
# Recipe files are found by glob: tools/synth/clips/*.cpp (shared clips) and
# tools/synth/stations/<id>.cpp (a station's own). Beside each, a list NAME.sounds
# names the clips it makes, one a line ('#' comments), so the build knows the files
# to expect. A station's clip names start with "<id>_". Configuring fails on a file
# without its partner, a bad name or a name listed twice; building fails when a list
# and its recipe file disagree (pw_synth --check).
# The engine's sound output needs SDL2_mixer as well.
find_package(SDL2_mixer REQUIRED GLOBAL)
target_link_libraries(pw_engine PUBLIC SDL2_mixer::SDL2_mixer)

set(PW_SYNTH_DIR ${PROJECT_SOURCE_DIR}/tools/synth)
set(PW_SOUND_DIR ${PROJECT_BINARY_DIR}/assets/sounds)
file(GLOB PW_SOUND_RECIPES CONFIGURE_DEPENDS ${PW_SYNTH_DIR}/clips/*.cpp ${PW_SYNTH_DIR}/stations/*.cpp)
file(GLOB PW_SOUND_LISTS CONFIGURE_DEPENDS ${PW_SYNTH_DIR}/clips/*.sounds ${PW_SYNTH_DIR}/stations/*.sounds)

foreach(recipe ${PW_SOUND_RECIPES})
  string(REGEX REPLACE "\\.cpp$" ".sounds" list ${recipe})
  if(NOT EXISTS ${list})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${recipe})
    file(RELATIVE_PATH rel_list ${PROJECT_SOURCE_DIR} ${list})
    message(FATAL_ERROR "${rel} makes sounds, but there is no ${rel_list} beside it naming them (one clip name a line)")
  endif()
endforeach()

set(PW_SOUNDS)
set(PW_SOUND_FILES)
foreach(list ${PW_SOUND_LISTS})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${list})
  string(REGEX REPLACE "\\.sounds$" ".cpp" recipe ${list})
  if(NOT EXISTS ${recipe})
    file(RELATIVE_PATH rel_recipe ${PROJECT_SOURCE_DIR} ${recipe})
    message(FATAL_ERROR "${rel} names sounds, but there is no ${rel_recipe} beside it making them")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
  get_filename_component(stem ${list} NAME_WE)
  get_filename_component(folder ${list} DIRECTORY)
  get_filename_component(folder ${folder} NAME)
  file(STRINGS ${list} lines)
  set(names)
  foreach(line ${lines})
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" name)
    if(name STREQUAL "")
      continue()
    endif()
    if(NOT name MATCHES "^[a-z0-9_]+$")
      message(FATAL_ERROR "${rel}: '${name}' is no clip name (lowercase letters, digits and '_' only)")
    endif()
    if(folder STREQUAL "stations" AND NOT name MATCHES "^${stem}_")
      message(FATAL_ERROR "${rel}: '${name}' must start with '${stem}_' (a station's clips carry its id)")
    endif()
    if(DEFINED pw_sound_from_${name})
      message(FATAL_ERROR "sound '${name}' is listed twice: in ${pw_sound_from_${name}} and in ${rel}")
    endif()
    set(pw_sound_from_${name} ${rel})
    list(APPEND names ${name})
  endforeach()
  if(NOT names)
    continue()
  endif()
  set(files)
  foreach(name ${names})
    list(APPEND files ${PW_SOUND_DIR}/${name}.wav)
  endforeach()
  list(APPEND PW_SOUNDS ${names})
  list(APPEND PW_SOUND_FILES ${files})
  # One step per list, so the lists synthesise in parallel.
  add_custom_command(OUTPUT ${files}
    COMMAND pw_synth ${PW_SOUND_DIR} ${names}
    DEPENDS pw_synth ${PROJECT_BINARY_DIR}/tools/synth/lists-match.stamp
    COMMENT "Synthesising the sounds of ${rel}" VERBATIM)
endforeach()

add_subdirectory(${PW_SYNTH_DIR} ${PROJECT_BINARY_DIR}/tools/synth)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/tools/synth/lists-match.stamp
  COMMAND pw_synth --check ${PW_SOUND_LISTS}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/tools/synth/lists-match.stamp
  DEPENDS pw_synth ${PW_SOUND_LISTS}
  COMMENT "Checking the sound lists against their recipes" VERBATIM)
add_custom_target(pw_sounds ALL DEPENDS ${PW_SOUND_FILES})
