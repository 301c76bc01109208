// A horizontal carousel of three panels paging through a circular list of item
// pictures: the centre panel shows the current item, the side panels its
// neighbours. It is swiped (follow-through, inertia, snapping back) or paged with
// next/previous buttons; each page change recycles the panel that left the view
// to the far side and loads the new neighbour into it. Names come from the fish
// catalogue; clicks from the fishing sound controller when the scene has one.
//
// Panel x values are measured from the slider's own x, so the centre panel snaps
// to the slider's middle wherever the slider sits on the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Button;
class CanvasGroup;
class EventSystem;
}  // namespace engine

namespace game {

class ItemsSlider final : public engine::Component,
                          public engine::BeginDragHandler,
                          public engine::DragHandler,
                          public engine::EndDragHandler {
public:
    static constexpr float inchToCm = 2.54f;
    // The current item, counted from 1; kept for the whole run.
    static inline int ActiveItemNo = 1;
    // The label of item `index`, or nothing: handed over by the station whose
    // catalogue the slider shows, when it registers its types.
    static inline std::optional<std::string> (*ItemLabel)(int index) = nullptr;

    engine::Ref<engine::CanvasGroup> BlockAll;  // "BlockAll" when not set
    engine::EventSystem* eventSystem = nullptr;  // the world's event system (not scene data)
    float dragThresholdCM = 0.5f;
    // Screen order [0], [1] (centre), [2]; each has children "Item" and "Text".
    std::vector<engine::Ref<engine::GameObject>> ItemPanels;
    std::vector<std::string> ItemSprites;  // only its length counts: the number of items
    std::vector<engine::Ref<engine::GameObject>> Items;
    engine::Vec3 HidePosition{20, 20, 20};
    engine::Ref<engine::GameObject> InactiveItemsHolder;
    bool bEnableDrag = true;
    bool bDrag = false;
    bool bInertia = false;
    float x = 0, y = 0;  // last pointer position (screen pixels)
    float speedX = 0;
    float speedLimit = 2;
    float prevX = 0;
    engine::Vec3 diffPos{0, 0, 0};
    engine::Vec3 startPos{0, 0, 0};
    engine::Vec3 dist1{0, 0, 0};
    engine::Vec3 dist3{0, 0, 0};
    float nextItemTresholdX = 1;
    engine::Vec3 ActiveItemPosition{0, 0, 0};
    float itemDistanceX = 0;
    engine::Ref<engine::Button> Next;
    engine::Ref<engine::Button> Prev;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    void btnNext();
    void btnPrevious();
    void ChangeNext();
    void ChangePrevious();
    void ChangeRoom();
    void SwitchPlace();
    void SetItems();
    void SetDragThreshold();

    // Steps the snap runs for; drags are ignored meanwhile.
    static int SnapSteps();
    // Inertia below this speed (world units per physics step) has run out.
    float SpeedCutOff() const { return speedLimit * 0.025f; }
    // Centre x beyond which a drag on the first or last item ends at once.
    float EdgeX() const { return nextItemTresholdX; }
    // Whether the 0.2 s set-up after enabling has measured the panels.
    bool IsSetUp() const { return setUp_; }

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<ItemsSlider>& t);

private:
    int ItemCount() const { return static_cast<int>(ItemSprites.size()); }
    engine::GameObject* Panel(int i) const;
    bool PanelsReady(const char* what) const;
    // Items to page through, measured panels and all three in place; logs what is missing.
    bool CanPage(const char* what) const;
    float PanelX(int i) const;  // from the slider's x
    engine::Vec3 PanelPos(int i) const;
    void SetPanelPos(int i, const engine::Vec3& pos);
    void PlaceSides();  // [0] and [2] one item distance left and right of the centre
    void MoveCentreToPointer(const engine::PointerEventData& e);
    void LoadItem(engine::GameObject* panel, int index);
    void Snap();
    void PlayButtonClick();
    bool FindBlockAll();
    void BlockInputBriefly();
    engine::Task SetUpLater();
    engine::Task SnapBack();
    engine::Task UnblockLater();

    bool setUp_ = false;
    engine::SequenceHandle snap_{};
    engine::SequenceHandle unblock_{};
    bool blocking_ = false;
    std::optional<float> thresholdBefore_;
};

}  // namespace game
