
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/game/GameModule.cpp" "game/CMakeFiles/pw_game.dir/GameModule.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/GameModule.cpp.o.d"
  "/work/main/game/ads/AdOverlay.cpp" "game/CMakeFiles/pw_game.dir/ads/AdOverlay.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/ads/AdOverlay.cpp.o.d"
  "/work/main/game/ads/AdProvider.cpp" "game/CMakeFiles/pw_game.dir/ads/AdProvider.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/ads/AdProvider.cpp.o.d"
  "/work/main/game/ads/AdSettings.cpp" "game/CMakeFiles/pw_game.dir/ads/AdSettings.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/ads/AdSettings.cpp.o.d"
  "/work/main/game/ads/AdsDriverCommands.cpp" "game/CMakeFiles/pw_game.dir/ads/AdsDriverCommands.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/ads/AdsDriverCommands.cpp.o.d"
  "/work/main/game/ads/AdsManager.cpp" "game/CMakeFiles/pw_game.dir/ads/AdsManager.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/ads/AdsManager.cpp.o.d"
  "/work/main/game/ads/DailyRewards.cpp" "game/CMakeFiles/pw_game.dir/ads/DailyRewards.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/ads/DailyRewards.cpp.o.d"
  "/work/main/game/map/BadgesScript.cpp" "game/CMakeFiles/pw_game.dir/map/BadgesScript.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/map/BadgesScript.cpp.o.d"
  "/work/main/game/map/LevelSelectManager.cpp" "game/CMakeFiles/pw_game.dir/map/LevelSelectManager.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/map/LevelSelectManager.cpp.o.d"
  "/work/main/game/map/LockButton.cpp" "game/CMakeFiles/pw_game.dir/map/LockButton.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/map/LockButton.cpp.o.d"
  "/work/main/game/map/MapButtonTimer.cpp" "game/CMakeFiles/pw_game.dir/map/MapButtonTimer.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/map/MapButtonTimer.cpp.o.d"
  "/work/main/game/map/MapManager.cpp" "game/CMakeFiles/pw_game.dir/map/MapManager.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/map/MapManager.cpp.o.d"
  "/work/main/game/map/MapModule.cpp" "game/CMakeFiles/pw_game.dir/map/MapModule.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/map/MapModule.cpp.o.d"
  "/work/main/game/painting/CanvasSeams.cpp" "game/CMakeFiles/pw_game.dir/painting/CanvasSeams.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/painting/CanvasSeams.cpp.o.d"
  "/work/main/game/painting/Daubwork.cpp" "game/CMakeFiles/pw_game.dir/painting/Daubwork.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/painting/Daubwork.cpp.o.d"
  "/work/main/game/painting/PaintTexture.cpp" "game/CMakeFiles/pw_game.dir/painting/PaintTexture.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/painting/PaintTexture.cpp.o.d"
  "/work/main/game/painting/PaintUndoManager.cpp" "game/CMakeFiles/pw_game.dir/painting/PaintUndoManager.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/painting/PaintUndoManager.cpp.o.d"
  "/work/main/game/painting/UStep.cpp" "game/CMakeFiles/pw_game.dir/painting/UStep.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/painting/UStep.cpp.o.d"
  "/work/main/game/painting/tools/BitmapBrushesTools.cpp" "game/CMakeFiles/pw_game.dir/painting/tools/BitmapBrushesTools.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/painting/tools/BitmapBrushesTools.cpp.o.d"
  "/work/main/game/painting/tools/FloodFillTools.cpp" "game/CMakeFiles/pw_game.dir/painting/tools/FloodFillTools.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/painting/tools/FloodFillTools.cpp.o.d"
  "/work/main/game/painting/tools/VectorBrushesTools.cpp" "game/CMakeFiles/pw_game.dir/painting/tools/VectorBrushesTools.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/painting/tools/VectorBrushesTools.cpp.o.d"
  "/work/main/game/shell/BlockClicks.cpp" "game/CMakeFiles/pw_game.dir/shell/BlockClicks.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/shell/BlockClicks.cpp.o.d"
  "/work/main/game/shell/GlobalVariables.cpp" "game/CMakeFiles/pw_game.dir/shell/GlobalVariables.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/shell/GlobalVariables.cpp.o.d"
  "/work/main/game/shell/MenuManager.cpp" "game/CMakeFiles/pw_game.dir/shell/MenuManager.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/shell/MenuManager.cpp.o.d"
  "/work/main/game/shell/MiniGameManager.cpp" "game/CMakeFiles/pw_game.dir/shell/MiniGameManager.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/shell/MiniGameManager.cpp.o.d"
  "/work/main/game/shell/Rate.cpp" "game/CMakeFiles/pw_game.dir/shell/Rate.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/shell/Rate.cpp.o.d"
  "/work/main/game/shell/SceneFlow.cpp" "game/CMakeFiles/pw_game.dir/shell/SceneFlow.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/shell/SceneFlow.cpp.o.d"
  "/work/main/game/shell/ShellModule.cpp" "game/CMakeFiles/pw_game.dir/shell/ShellModule.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/shell/ShellModule.cpp.o.d"
  "/work/main/game/shell/ShellTypes.cpp" "game/CMakeFiles/pw_game.dir/shell/ShellTypes.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/shell/ShellTypes.cpp.o.d"
  "/work/main/game/shell/StationStandIn.cpp" "game/CMakeFiles/pw_game.dir/shell/StationStandIn.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/shell/StationStandIn.cpp.o.d"
  "/work/main/game/sound/SceneSoundController.cpp" "game/CMakeFiles/pw_game.dir/sound/SceneSoundController.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/sound/SceneSoundController.cpp.o.d"
  "/work/main/game/sound/SoundManager.cpp" "game/CMakeFiles/pw_game.dir/sound/SoundManager.cpp.o" "gcc" "game/CMakeFiles/pw_game.dir/sound/SoundManager.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/main/engine/CMakeFiles/pw_engine.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
