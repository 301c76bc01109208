# SDL2_image decodes PNG with its stb backend; its CMake package still asks for PNG::PNG.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
set(PNG_FOUND TRUE)
