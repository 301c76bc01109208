# SDL2_image decodes JPEG with its stb backend; its CMake package still asks for JPEG::JPEG.
if(NOT TARGET JPEG::JPEG)
  add_library(JPEG::JPEG INTERFACE IMPORTED)
endif()
set(JPEG_FOUND TRUE)
