# Gathers the web page's /assets: SRC less the build's own files and the SVG sources, BUILT
# (pictures, sounds, fonts), and the packaged driver scripts under scripts/.
cmake_minimum_required(VERSION 3.25)
foreach(var SRC BUILT)
  if(NOT IS_DIRECTORY "${${var}}")
    message(FATAL_ERROR "package.cmake: ${var} (${${var}}) is not a folder")
  endif()
endforeach()
file(COPY ${SRC}/ DESTINATION ${OUT}
  PATTERN "*.svg" EXCLUDE PATTERN desktop EXCLUDE PATTERN CMakeLists.txt EXCLUDE)
file(COPY ${BUILT}/ DESTINATION ${OUT} FILES_MATCHING
  PATTERN "*.png" PATTERN "*.wav" PATTERN "*.ttf" PATTERN CMakeFiles EXCLUDE PATTERN desktop EXCLUDE)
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
