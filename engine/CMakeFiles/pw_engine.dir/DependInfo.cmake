
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/engine/anim/Animation.cpp" "engine/CMakeFiles/pw_engine.dir/anim/Animation.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/anim/Animation.cpp.o.d"
  "/work/main/engine/anim/Animator.cpp" "engine/CMakeFiles/pw_engine.dir/anim/Animator.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/anim/Animator.cpp.o.d"
  "/work/main/engine/anim/AnimatorController.cpp" "engine/CMakeFiles/pw_engine.dir/anim/AnimatorController.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/anim/AnimatorController.cpp.o.d"
  "/work/main/engine/app/Application.cpp" "engine/CMakeFiles/pw_engine.dir/app/Application.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/app/Application.cpp.o.d"
  "/work/main/engine/app/Recorder.cpp" "engine/CMakeFiles/pw_engine.dir/app/Recorder.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/app/Recorder.cpp.o.d"
  "/work/main/engine/app/SdlPlatform.cpp" "engine/CMakeFiles/pw_engine.dir/app/SdlPlatform.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/app/SdlPlatform.cpp.o.d"
  "/work/main/engine/app/Systems.cpp" "engine/CMakeFiles/pw_engine.dir/app/Systems.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/app/Systems.cpp.o.d"
  "/work/main/engine/audio/Audio.cpp" "engine/CMakeFiles/pw_engine.dir/audio/Audio.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/audio/Audio.cpp.o.d"
  "/work/main/engine/audio/AudioClip.cpp" "engine/CMakeFiles/pw_engine.dir/audio/AudioClip.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/audio/AudioClip.cpp.o.d"
  "/work/main/engine/audio/AudioDevice.cpp" "engine/CMakeFiles/pw_engine.dir/audio/AudioDevice.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/audio/AudioDevice.cpp.o.d"
  "/work/main/engine/audio/AudioDriver.cpp" "engine/CMakeFiles/pw_engine.dir/audio/AudioDriver.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/audio/AudioDriver.cpp.o.d"
  "/work/main/engine/audio/AudioSource.cpp" "engine/CMakeFiles/pw_engine.dir/audio/AudioSource.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/audio/AudioSource.cpp.o.d"
  "/work/main/engine/audio/AudioSystem.cpp" "engine/CMakeFiles/pw_engine.dir/audio/AudioSystem.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/audio/AudioSystem.cpp.o.d"
  "/work/main/engine/audio/MixerBackend.cpp" "engine/CMakeFiles/pw_engine.dir/audio/MixerBackend.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/audio/MixerBackend.cpp.o.d"
  "/work/main/engine/core/Component.cpp" "engine/CMakeFiles/pw_engine.dir/core/Component.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/core/Component.cpp.o.d"
  "/work/main/engine/core/EventList.cpp" "engine/CMakeFiles/pw_engine.dir/core/EventList.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/core/EventList.cpp.o.d"
  "/work/main/engine/core/GameObject.cpp" "engine/CMakeFiles/pw_engine.dir/core/GameObject.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/core/GameObject.cpp.o.d"
  "/work/main/engine/core/Object.cpp" "engine/CMakeFiles/pw_engine.dir/core/Object.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/core/Object.cpp.o.d"
  "/work/main/engine/core/Reflection.cpp" "engine/CMakeFiles/pw_engine.dir/core/Reflection.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/core/Reflection.cpp.o.d"
  "/work/main/engine/core/Scheduler.cpp" "engine/CMakeFiles/pw_engine.dir/core/Scheduler.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/core/Scheduler.cpp.o.d"
  "/work/main/engine/core/Transform.cpp" "engine/CMakeFiles/pw_engine.dir/core/Transform.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/core/Transform.cpp.o.d"
  "/work/main/engine/core/World.cpp" "engine/CMakeFiles/pw_engine.dir/core/World.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/core/World.cpp.o.d"
  "/work/main/engine/driver/Driver.cpp" "engine/CMakeFiles/pw_engine.dir/driver/Driver.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/driver/Driver.cpp.o.d"
  "/work/main/engine/driver/Script.cpp" "engine/CMakeFiles/pw_engine.dir/driver/Script.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/driver/Script.cpp.o.d"
  "/work/main/engine/fx/EffectRenderer.cpp" "engine/CMakeFiles/pw_engine.dir/fx/EffectRenderer.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/fx/EffectRenderer.cpp.o.d"
  "/work/main/engine/fx/EffectValues.cpp" "engine/CMakeFiles/pw_engine.dir/fx/EffectValues.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/fx/EffectValues.cpp.o.d"
  "/work/main/engine/fx/Fx.cpp" "engine/CMakeFiles/pw_engine.dir/fx/Fx.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/fx/Fx.cpp.o.d"
  "/work/main/engine/fx/FxSystem.cpp" "engine/CMakeFiles/pw_engine.dir/fx/FxSystem.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/fx/FxSystem.cpp.o.d"
  "/work/main/engine/fx/LineRenderer.cpp" "engine/CMakeFiles/pw_engine.dir/fx/LineRenderer.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/fx/LineRenderer.cpp.o.d"
  "/work/main/engine/fx/ParticleSystem.cpp" "engine/CMakeFiles/pw_engine.dir/fx/ParticleSystem.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/fx/ParticleSystem.cpp.o.d"
  "/work/main/engine/fx/SortingLayers.cpp" "engine/CMakeFiles/pw_engine.dir/fx/SortingLayers.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/fx/SortingLayers.cpp.o.d"
  "/work/main/engine/fx/Strip.cpp" "engine/CMakeFiles/pw_engine.dir/fx/Strip.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/fx/Strip.cpp.o.d"
  "/work/main/engine/fx/TrailRenderer.cpp" "engine/CMakeFiles/pw_engine.dir/fx/TrailRenderer.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/fx/TrailRenderer.cpp.o.d"
  "/work/main/engine/input/EventSystem.cpp" "engine/CMakeFiles/pw_engine.dir/input/EventSystem.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/input/EventSystem.cpp.o.d"
  "/work/main/engine/input/Input.cpp" "engine/CMakeFiles/pw_engine.dir/input/Input.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/input/Input.cpp.o.d"
  "/work/main/engine/physics/Collider2D.cpp" "engine/CMakeFiles/pw_engine.dir/physics/Collider2D.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/physics/Collider2D.cpp.o.d"
  "/work/main/engine/physics/Joint2D.cpp" "engine/CMakeFiles/pw_engine.dir/physics/Joint2D.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/physics/Joint2D.cpp.o.d"
  "/work/main/engine/physics/Physics.cpp" "engine/CMakeFiles/pw_engine.dir/physics/Physics.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/physics/Physics.cpp.o.d"
  "/work/main/engine/physics/PhysicsPointer.cpp" "engine/CMakeFiles/pw_engine.dir/physics/PhysicsPointer.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/physics/PhysicsPointer.cpp.o.d"
  "/work/main/engine/physics/PhysicsQueries.cpp" "engine/CMakeFiles/pw_engine.dir/physics/PhysicsQueries.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/physics/PhysicsQueries.cpp.o.d"
  "/work/main/engine/physics/PhysicsSystem.cpp" "engine/CMakeFiles/pw_engine.dir/physics/PhysicsSystem.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/physics/PhysicsSystem.cpp.o.d"
  "/work/main/engine/physics/Rigidbody2D.cpp" "engine/CMakeFiles/pw_engine.dir/physics/Rigidbody2D.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/physics/Rigidbody2D.cpp.o.d"
  "/work/main/engine/physics/Rope2D.cpp" "engine/CMakeFiles/pw_engine.dir/physics/Rope2D.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/physics/Rope2D.cpp.o.d"
  "/work/main/engine/physics/Shapes.cpp" "engine/CMakeFiles/pw_engine.dir/physics/Shapes.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/physics/Shapes.cpp.o.d"
  "/work/main/engine/platform/Clock.cpp" "engine/CMakeFiles/pw_engine.dir/platform/Clock.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/platform/Clock.cpp.o.d"
  "/work/main/engine/platform/DataFolder.cpp" "engine/CMakeFiles/pw_engine.dir/platform/DataFolder.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/platform/DataFolder.cpp.o.d"
  "/work/main/engine/platform/DateTime.cpp" "engine/CMakeFiles/pw_engine.dir/platform/DateTime.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/platform/DateTime.cpp.o.d"
  "/work/main/engine/platform/Files.cpp" "engine/CMakeFiles/pw_engine.dir/platform/Files.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/platform/Files.cpp.o.d"
  "/work/main/engine/platform/Log.cpp" "engine/CMakeFiles/pw_engine.dir/platform/Log.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/platform/Log.cpp.o.d"
  "/work/main/engine/platform/PrefStore.cpp" "engine/CMakeFiles/pw_engine.dir/platform/PrefStore.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/platform/PrefStore.cpp.o.d"
  "/work/main/engine/platform/Random.cpp" "engine/CMakeFiles/pw_engine.dir/platform/Random.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/platform/Random.cpp.o.d"
  "/work/main/engine/render/AssetFiles.cpp" "engine/CMakeFiles/pw_engine.dir/render/AssetFiles.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/AssetFiles.cpp.o.d"
  "/work/main/engine/render/Camera.cpp" "engine/CMakeFiles/pw_engine.dir/render/Camera.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/Camera.cpp.o.d"
  "/work/main/engine/render/Cutout.cpp" "engine/CMakeFiles/pw_engine.dir/render/Cutout.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/Cutout.cpp.o.d"
  "/work/main/engine/render/DynamicTexture.cpp" "engine/CMakeFiles/pw_engine.dir/render/DynamicTexture.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/DynamicTexture.cpp.o.d"
  "/work/main/engine/render/Material.cpp" "engine/CMakeFiles/pw_engine.dir/render/Material.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/Material.cpp.o.d"
  "/work/main/engine/render/Mesh.cpp" "engine/CMakeFiles/pw_engine.dir/render/Mesh.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/Mesh.cpp.o.d"
  "/work/main/engine/render/RenderSystem.cpp" "engine/CMakeFiles/pw_engine.dir/render/RenderSystem.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/RenderSystem.cpp.o.d"
  "/work/main/engine/render/Renderer.cpp" "engine/CMakeFiles/pw_engine.dir/render/Renderer.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/Renderer.cpp.o.d"
  "/work/main/engine/render/SpriteRenderer.cpp" "engine/CMakeFiles/pw_engine.dir/render/SpriteRenderer.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/SpriteRenderer.cpp.o.d"
  "/work/main/engine/render/TextCache.cpp" "engine/CMakeFiles/pw_engine.dir/render/TextCache.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/TextCache.cpp.o.d"
  "/work/main/engine/render/UiDrawing.cpp" "engine/CMakeFiles/pw_engine.dir/render/UiDrawing.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/render/UiDrawing.cpp.o.d"
  "/work/main/engine/scene/SceneLoader.cpp" "engine/CMakeFiles/pw_engine.dir/scene/SceneLoader.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/scene/SceneLoader.cpp.o.d"
  "/work/main/engine/ui/Canvas.cpp" "engine/CMakeFiles/pw_engine.dir/ui/Canvas.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/ui/Canvas.cpp.o.d"
  "/work/main/engine/ui/Graphic.cpp" "engine/CMakeFiles/pw_engine.dir/ui/Graphic.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/ui/Graphic.cpp.o.d"
  "/work/main/engine/ui/GridLayoutGroup.cpp" "engine/CMakeFiles/pw_engine.dir/ui/GridLayoutGroup.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/ui/GridLayoutGroup.cpp.o.d"
  "/work/main/engine/ui/ScrollRect.cpp" "engine/CMakeFiles/pw_engine.dir/ui/ScrollRect.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/ui/ScrollRect.cpp.o.d"
  "/work/main/engine/ui/Selectable.cpp" "engine/CMakeFiles/pw_engine.dir/ui/Selectable.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/ui/Selectable.cpp.o.d"
  "/work/main/engine/ui/Slider.cpp" "engine/CMakeFiles/pw_engine.dir/ui/Slider.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/ui/Slider.cpp.o.d"
  "/work/main/engine/ui/UiRaycaster.cpp" "engine/CMakeFiles/pw_engine.dir/ui/UiRaycaster.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/ui/UiRaycaster.cpp.o.d"
  "/work/main/engine/ui/UiTypes.cpp" "engine/CMakeFiles/pw_engine.dir/ui/UiTypes.cpp.o" "gcc" "engine/CMakeFiles/pw_engine.dir/ui/UiTypes.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
