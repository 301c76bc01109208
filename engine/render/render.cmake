# Drawing needs SDL2_image (PNG textures, screenshots) and SDL2_ttf (text); the
# fonts and the desktop icon are put into the build's asset folder beside the art.
# Included from the top-level CMakeLists.txt once pw_engine and the assets exist.
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
target_link_libraries(pw_engine PUBLIC SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)

set(PW_BUILT_ASSETS ${PROJECT_BINARY_DIR}/assets)
set(PW_RENDER_OUTPUTS)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  find_file(PW_FONT_${font} ${font} PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)
  add_custom_command(OUTPUT ${PW_BUILT_ASSETS}/fonts/${font}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PW_FONT_${font}} ${PW_BUILT_ASSETS}/fonts/${font}
    DEPENDS ${PW_FONT_${font}} COMMENT "Copying the font ${font}" VERBATIM)
  list(APPEND PW_RENDER_OUTPUTS ${PW_BUILT_ASSETS}/fonts/${font})
endforeach()

# The icon is the window's icon and the installed application icon.
set(PW_ICON_SVG ${PROJECT_SOURCE_DIR}/assets/desktop/${PROJECT_NAME}.svg)
set(PW_ICON_PNG ${PW_BUILT_ASSETS}/desktop/${PROJECT_NAME}.png)
add_custom_command(OUTPUT ${PW_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PW_BUILT_ASSETS}/desktop
  COMMAND ${RSVG_CONVERT} -w 256 -h 256 -o ${PW_ICON_PNG} ${PW_ICON_SVG}
  DEPENDS ${PW_ICON_SVG} COMMENT "Rasterising the desktop icon" VERBATIM)
list(APPEND PW_RENDER_OUTPUTS ${PW_ICON_PNG})

add_custom_target(pw_render_assets ALL DEPENDS ${PW_RENDER_OUTPUTS})
add_dependencies(pw_assets pw_render_assets)
