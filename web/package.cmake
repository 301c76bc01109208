# Gathers the web page's /assets: SRC less the build's own files and the SVG sources, BUILT
# (pictures, sounds, fonts), and the packaged driver scripts under scripts/.
cmake_minimum_required(VERSION 3.25)
foreach(var SRC BUILT)
  if(NOT IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "package.cmake: ${var} (${${var}}) is not a folder")
  endif()
endforeach()
file(COPY ${SRC}/ DESTINATION ${OUT}
  PATTERN "*.svg" EXCLUDE PATTERN "*.png" EXCLUDE PATTERN "*.wav" EXCLUDE PATTERN "*.json" EXCLUDE PATTERN desktop EXCLUDE
  PATTERN CMakeLists.txt EXCLUDE)
file(COPY ${BUILT}/ DESTINATION ${OUT} FILES_MATCHING
  PATTERN "*.ttf" PATTERN CMakeFiles EXCLUDE PATTERN desktop EXCLUDE)

# The download is kept small: sounds become Ogg Vorbis beside their WAV names (the engine's clip
# loader takes "x.ogg" for "x.wav"); pictures get an 8-bit palette where it keeps their quality
# (web/pack-media.sh). A file is redone only when its source changed; PW_WEB_JOBS run at once.
set(JOBS $ENV{PW_WEB_JOBS})
if(NOT JOBS)
  cmake_host_system_information(RESULT JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(todo "")
foreach(root SRC BUILT)
  file(GLOB_RECURSE media RELATIVE ${${root}} ${${root}}/*.png ${${root}}/*.wav ${${root}}/*.json)
  foreach(rel ${media})
    if(rel MATCHES "^(CMakeFiles|desktop)/")
      continue()
    endif()
    string(REGEX REPLACE "[.]wav$" ".ogg" packed ${rel})
    if(NOT EXISTS ${OUT}/${packed} OR ${${root}}/${rel} IS_NEWER_THAN ${OUT}/${packed})
      string(APPEND todo "${${root}}/${rel}\n${OUT}/${packed}\n")
    endif()
  endforeach()
endforeach()
if(todo)
  file(WRITE ${OUT}.todo "${todo}")
  execute_process(COMMAND xargs -d "\\n" -n 2 -P ${JOBS} bash ${CMAKE_CURRENT_LIST_DIR}/pack-media.sh
                  INPUT_FILE ${OUT}.todo RESULT_VARIABLE rc)
  file(REMOVE ${OUT}.todo)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "package.cmake: packing the pictures and sounds failed")
  endif()
endif()
file(GLOB_RECURSE stale ${OUT}/*.wav ${OUT}/*.part)  # from an older packaging
if(stale)
  file(REMOVE ${stale})
endif()

if(IS_DIRECTORY "${SCRIPTS}")
  file(COPY ${SCRIPTS}/ DESTINATION ${OUT}/web-scripts FILES_MATCHING PATTERN "*.play")
endif()

# The link packs the folder: a stamp that changes with any file in it tells the build to link
# again (the stamp keeps its time when nothing changed).
file(GLOB_RECURSE packed LIST_DIRECTORIES false ${OUT}/*)
list(SORT packed)
set(listing "")
foreach(f ${packed})
  file(TIMESTAMP ${f} when "%s")
  file(SIZE ${f} size)
  string(APPEND listing "${f} ${size} ${when}\n")
endforeach()
string(SHA1 digest "${listing}")
set(old "")
if(EXISTS ${STAMP})
  file(READ ${STAMP} old)
endif()
if(NOT old STREQUAL digest)
  file(WRITE ${STAMP} ${digest})
endif()
