// The tent station's controller: the colour popup, the assembly phases with
// their hints, and the flag painted on the painting engine and shown on the
// finished tent.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/interaction/ItemPhases.h"
#include "game/painting/PaintTexture.h"

namespace engine {
class Image;
class RawImage;
}  // namespace engine

namespace daubwork {
class Daubwork;
}

namespace game {

class MenuManager;
class TutorialController;

class TentAssemblyManager final : public engine::Component {
public:
    static constexpr int kPartSprites = 6;
    static constexpr int kDefaultFlagSize = 256;  // without a mask to size it

    // Set in the scene.
    engine::Ref<TutorialController> tutorialController;
    engine::Ref<MenuManager> menuManager;
    engine::Ref<engine::GameObject> tentSelection;
    engine::Ref<engine::GameObject> tentBaseGO;
    engine::Ref<engine::GameObject> flag;
    engine::Ref<engine::Image> tentGround, vertOne, vertTwo, tentAssambled, tentPackage, tentBase, blanket;
    std::vector<engine::Ref<engine::GameObject>> gamePhases;
    engine::Ref<daubwork::Daubwork> paintEngine;
    std::string flagMask;  // asset path of the flag's line art
    engine::Ref<engine::RawImage> flagDrawing;
    // Per tent colour, the six part sprites in the order the parts take them.
    std::vector<std::vector<std::string>> tentColors;

    engine::Ref<engine::GameObject> gameplay2;
    std::vector<std::string> chosenTent;
    int currentPhase = 0;
    int itemsDoneInCurrentPhase = 0;
    int itemsInCurrentPhase = 0;
    engine::Color currentColor{1, 0, 0, 1};
    bool allPhasesDone = false;

    void Start() override;

    void ChoseTentColor(int index);
    void ItemDoneInPhase();
    void NextPhase();
    void AllPhasesDone();
    void SetPhaseEnabled(int phaseIndex, bool enabled);
    void UnlockTent() {}
    void TentAssemblyFinished();

    // Flag painting.
    void SetUpFlagForPainting();
    void ChangeDrawingColor(engine::GameObject* go);
    void SetFloodFill();
    void SetVectorBrush();
    void ApplyDrawingToFlag();
    void ClearAll();
    static daubwork::TextureHandle GenerateColoredTex(int width, int height, engine::Color c);

    // The loaded mask and the texture the flag shows (null until applied).
    const daubwork::TextureHandle& flagMaskTexture() const { return flagMaskTexture_; }
    const daubwork::TextureHandle& flagDrawingTexture() const { return flagDrawingTexture_; }

    static void Reflect(engine::TypeBuilder<TentAssemblyManager>& t);

private:
    engine::Task LoadTent(int index);
    ItemPhases Phases() const { return ItemPhases(gamePhases, "TentAssemblyManager"); }
    PhaseProgress Progress() { return {currentPhase, itemsDoneInCurrentPhase, itemsInCurrentPhase, allPhasesDone}; }
    void DragHint(int pairIndex, float delay);
    void LoadFlagMask();
    int FlagWidth() const;
    int FlagHeight() const;
    daubwork::Daubwork* Engine(const char* operation) const;
    void SelectCircleBrush(daubwork::Daubwork& engine) const;

    daubwork::TextureHandle flagMaskTexture_;
    daubwork::TextureHandle flagDrawingTexture_;
    engine::SequenceHandle loading_;
};

}  // namespace game
