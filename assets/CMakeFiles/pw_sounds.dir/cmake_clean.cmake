file(REMOVE_RECURSE
  "CMakeFiles/pw_sounds"
  "sounds/bubble.wav"
  "sounds/camera_shutter.wav"
  "sounds/cheer.wav"
  "sounds/click.wav"
  "sounds/coin.wav"
  "sounds/error_buzz.wav"
  "sounds/fanfare.wav"
  "sounds/pop.wav"
  "sounds/scrub_loop.wav"
  "sounds/splash.wav"
  "sounds/star_ding.wav"
  "sounds/tune_loop.wav"
  "sounds/water_loop.wav"
  "sounds/whoosh.wav"
  "sounds/wind_loop.wav"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/pw_sounds.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
