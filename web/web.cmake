# The game built to WebAssembly with emscripten (web.sh configures the top folder with emcmake;
# the top CMakeLists.txt hands over to this file and stops there).
# The libraries come from web/deps.sh (PW_WEB_DEPS: its install prefix); the pictures,
# sounds and fonts the build makes come from a desktop build tree (PW_BUILT_ASSETS), since
# the tools that make them run on this machine, not in the browser.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "web/web.cmake builds with emscripten only: use ./web.sh")
endif()
set(PW_ROOT ${PROJECT_SOURCE_DIR})
set(PW_VERSION ${PROJECT_VERSION})
set(PW_WEB_DEPS "" CACHE PATH "install prefix of web/deps.sh")
set(PW_BUILT_ASSETS "" CACHE PATH "the assets folder of a desktop build tree")
# Before the sysroot, whose SDL2 package would pull in the downloading port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${PW_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${PW_WEB_DEPS})
list(APPEND CMAKE_MODULE_PATH ${PW_ROOT}/web/cmake)

# Built for size: the download is the page's first cost, and -Oz costs the idle map no frame
# time that can be measured (bench/README.md).
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
add_link_options(-Oz)

# The game throws and catches (scene files, sequences): exceptions on, everywhere.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its libc++ has the coroutines of the technical specification only (engine/core/Coroutine.h).
list(APPEND PW_WARNINGS -Wno-deprecated-experimental-coroutine)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
# Header-only libraries from Debian, seen through a folder of their own (the rest of
# /usr/include is the desktop's).
set(PW_HEADERS ${CMAKE_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${PW_HEADERS})
foreach(dir nlohmann glm stb)
  if(NOT EXISTS ${PW_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${PW_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${PW_HEADERS})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${PW_HEADERS})
target_compile_definitions(glm::glm INTERFACE GLM_FORCE_PURE)

add_subdirectory(engine)
add_subdirectory(game)
target_link_libraries(pw_engine PUBLIC SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)

# What the page downloads besides the code: the asset sources less what only the build reads,
# merged with what the desktop build made, as the install does.
set(PW_PACKAGE ${CMAKE_BINARY_DIR}/package/assets)
set(PW_PACKAGE_STAMP ${CMAKE_BINARY_DIR}/package/assets.stamp)
add_custom_target(pw_web_package
  COMMAND ${CMAKE_COMMAND} -DSRC=${PW_ROOT}/assets -DBUILT=${PW_BUILT_ASSETS} -DSCRIPTS=${PW_ROOT}/web/scripts
          -DOUT=${PW_PACKAGE} -DSTAMP=${PW_PACKAGE_STAMP} -P ${PW_ROOT}/web/package.cmake
  BYPRODUCTS ${PW_PACKAGE_STAMP}
  COMMENT "Gathering the web page's assets" VERBATIM)

add_executable(pinewander app/main.cpp)
target_compile_options(pinewander PRIVATE ${PW_WARNINGS})
target_link_libraries(pinewander PRIVATE pw_game)
target_compile_definitions(pinewander PRIVATE PW_VERSION="${PW_VERSION}" PW_ASSET_DIR="/assets" PW_BUILD_ASSET_DIR="/assets")
add_dependencies(pinewander pw_web_package)
target_link_options(pinewander PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=@${PW_ROOT}/web/runtime-methods.json
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PW_ROOT}/web/library-funcs.json
  --preload-file ${PW_PACKAGE}@/assets)
set_target_properties(pinewander PROPERTIES SUFFIX ".js" LINK_DEPENDS ${PW_PACKAGE_STAMP})
