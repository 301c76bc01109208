file(REMOVE_RECURSE
  "CMakeFiles/pw_render_assets"
  "assets/desktop/pinewander.png"
  "assets/fonts/DejaVuSans-Bold.ttf"
  "assets/fonts/DejaVuSans.ttf"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/pw_render_assets.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
