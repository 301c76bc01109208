// The art school's two sliding menus: colours and brushes (palettes, shades, brush families
// and their size slider) and stickers. Switches tools and menus, marks the current choices,
// shows and opens the video locks, scrolls the palette row and clears the picture.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/painting/Daubwork.h"
#include "game/stations/artschool/PaletteAsset.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
}  // namespace engine

namespace game {

class SubMenusController final : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<daubwork::Daubwork> paintEngine;
    engine::Ref<engine::GameObject> stickersHolder;
    engine::Ref<engine::CanvasGroup> brushControlls;
    engine::Ref<engine::CanvasGroup> brushBitmaps;
    engine::Ref<engine::Animator> colorsAndBrushes;
    engine::Ref<engine::Animator> stickers;
    engine::Ref<engine::GameObject> stickerButtonsHolder;
    engine::Ref<engine::GameObject> shadesHolder;
    std::vector<PaletteRef> palettes;
    engine::Ref<engine::GameObject> colorsHolder;
    engine::Ref<engine::GameObject> brushesHolder;
    std::vector<engine::Ref<engine::Image>> butonIcons;

    // Class-wide: the sticker menu is open.
    static inline bool StickerMode = false;
    bool ShadesShown = true;

    void Start() override;

    void StickersButton();
    void FloodFillButton();
    void BrushButton();
    void DeleteButton();
    void ShadesIn();
    void ShadesOut();
    void SetPalette(int index);
    void SetStickersDragEnabled(bool b);
    void MarkShade(int index);
    void MarkColor(int index);
    void MarkBrushe(int index);
    void MarkCurrentDrawMode(int index);
    void LockStickers();
    void UnlockCurrentShade();
    void UnlockCurrentSticker();
    void ColorsButtonLeft();
    void ColorsButtonRight();

    static void ResetClassValues() { StickerMode = false; }
    // The class-wide flag as a field for checks and scene data.
    bool GetStickerMode() const { return StickerMode; }
    void SetStickerMode(bool on) { StickerMode = on; }
    static void Reflect(engine::TypeBuilder<SubMenusController>& t);

private:
    void ShowGroup(engine::CanvasGroup* group, bool show);
    void Mark(engine::GameObject* holder, int index, const char* what);
    void Play(engine::Animator* animator, const char* state);
    void ScrollPalettesTo(engine::Vec3 target);
};

// Moves the palette row towards its scroll target, half-way each frame.
class ColorsPositionUpdate final : public engine::Component {
public:
    static inline bool targetUpdated = false;
    static inline engine::Vec3 target{0, 0, 0};

    void Update() override;

    bool GetTargetUpdated() const { return targetUpdated; }
    void SetTargetUpdated(bool on) { targetUpdated = on; }
    engine::Vec3 GetTarget() const { return target; }
    void SetTarget(engine::Vec3 v) { target = v; }

    static void ResetClassValues() {
        targetUpdated = false;
        target = {0, 0, 0};
    }
    static void Reflect(engine::TypeBuilder<ColorsPositionUpdate>& t);
};

}  // namespace game
