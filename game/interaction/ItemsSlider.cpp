/*
 * Pages through a ring of items with just three panels: left, centre and right. Shortly after
 * enabling, the panel spacing is measured and the current item and its two neighbours are loaded;
 * paging and dragging do nothing before that. A page change refills the panel that falls off one
 * end, rotates the panel list and lets the new centre slide into place. A drag moves the centre
 * panel, a release turns into damped inertia, and FixedUpdate then either pages or snaps back. The
 * side panels are placed from the centre one throughout.
 */
#include "game/interaction/ItemsSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/RunReset.h"

namespace game {

namespace {

constexpr float kSetUpDelay = 0.2f;
constexpr float kBlockTime = 0.7f;
constexpr float kInertiaDamping = 0.8f;
constexpr float kSnapStep = 0.06f;
constexpr float kSnapEnd = 1.1f;

void Warn(const std::string& text) { engine::Log::Warning("ItemsSlider: " + text); }

}  // namespace

// Repeats the loop of SnapBack with the same float additions, so the count agrees with it: 18
// steps, the last at about 1.08.
int ItemsSlider::SnapSteps() {
    int steps = 0;
    for (float i = kSnapStep; i < kSnapEnd; i += kSnapStep) ++steps;
    return steps;
}

// Item numbers count from 1, while Items is indexed from 0: item 1 is Items[0].
void ItemsSlider::ResetClassValues() {
    ActiveItemNo = 1;
}
static const RunReset resetOnNewRun{&ItemsSlider::ResetClassValues};

// --- set-up ---------------------------------------------------------------

bool ItemsSlider::FindBlockAll() {
    // The search runs only while the reference is empty, so this can be called again cheaply until
    // the group turns up.
    if (!BlockAll)
        if (engine::GameObject* o = world().Find("BlockAll")) BlockAll.Reset(o->GetComponent<engine::CanvasGroup>());
    return static_cast<bool>(BlockAll);
}

void ItemsSlider::OnEnable() {
    // Objects later in the scene may not be active yet; the set-up looks again.
    FindBlockAll();
    if (!eventSystem) eventSystem = world().GetSystem<engine::EventSystem>();
    SetDragThreshold();
    StartSequence(SetUpLater());
}

void ItemsSlider::OnDisable() {
    // The event system outlives the scene: give back the threshold it had.
    if (eventSystem && thresholdBefore_) eventSystem->pixelDragThreshold = *thresholdBefore_;
    // Cleared so that the next enabling records the threshold afresh instead of an old one.
    thresholdBefore_.reset();
    // The unblocking sequence ends with this object; do not leave the screen blocked.
    if (blocking_ && BlockAll) BlockAll->SetBlocksRaycasts(false);
    blocking_ = false;
    bDrag = false;
}

void ItemsSlider::SetDragThreshold() {
    if (!eventSystem) {
        Warn("no \"EventSystem\" to set the drag threshold on");
        return;
    }
    // Recorded only the first time. A second call would otherwise save the slider's own threshold
    // as the one to give back.
    if (!thresholdBefore_) thresholdBefore_ = eventSystem->pixelDragThreshold;
    // Centimetres to pixels, so the finger travels the same distance on every screen density. If
    // inchToCm is 2.54, 0.5 cm at 254 dpi makes 50 pixels.
    eventSystem->pixelDragThreshold = dragThresholdCM * world().platform().Dpi() / inchToCm;
}

engine::Task ItemsSlider::SetUpLater() {
    co_await engine::WaitSeconds{kSetUpDelay};
    if (!FindBlockAll()) Warn("no canvas group \"BlockAll\" in the scene; the buttons will not block input");
    if (!PanelsReady("set up")) co_return;
    // Must be set before startPos is taken, because PanelPos measures x from this point.
    ActiveItemPosition = transform().position();
    // With panels at -10, 0 and 10 the distance is 10, and dist3 is 30, one full round of the
    // three panels.
    itemDistanceX = PanelX(2) - PanelX(1);
    dist1 = {itemDistanceX, 0, 0};
    dist3 = {3 * itemDistanceX, 0, 0};
    const engine::Vec3 centre = PanelPos(1);
    // The resting place of the centre panel: x is 0 because it is relative to the slider, while y
    // and z are world values.
    startPos = {0, centre.y, centre.z};
    setUp_ = true;
    SetItems();
}

// --- panels -----------------------------------------------------------------

engine::GameObject* ItemsSlider::Panel(int i) const {
    return i >= 0 && i < static_cast<int>(ItemPanels.size()) ? ItemPanels[static_cast<size_t>(i)].get() : nullptr;
}

bool ItemsSlider::PanelsReady(const char* what) const {
    if (ItemPanels.size() != 3 || !Panel(0) || !Panel(1) || !Panel(2)) {
        engine::Log::Error("ItemsSlider on '" + gameObject().Path() + "' needs three item panels; " + what + " skipped");
        return false;
    }
    return true;
}

float ItemsSlider::PanelX(int i) const { return PanelPos(i).x; }

// Only x is made relative to ActiveItemPosition; y and z stay in world space, and SetPanelPos
// reverses exactly that. The panel is used without a null check, so callers go through PanelsReady
// first.
engine::Vec3 ItemsSlider::PanelPos(int i) const {
    engine::Vec3 p = Panel(i)->transform().position();
    p.x -= ActiveItemPosition.x;
    return p;
}

void ItemsSlider::SetPanelPos(int i, const engine::Vec3& pos) {
    Panel(i)->transform().SetPosition({pos.x + ActiveItemPosition.x, pos.y, pos.z});
}

void ItemsSlider::PlaceSides() {
    const engine::Vec3 centre = PanelPos(1);
    SetPanelPos(0, centre - dist1);
    SetPanelPos(2, centre + dist1);
}

// Swaps the picture in one panel. The old one is moved out first, so the holder's first child is
// again the shown picture when the panel is next refilled. A bad index leaves the holder without a
// new picture and the label unchanged.
void ItemsSlider::LoadItem(engine::GameObject* panel, int index) {
    engine::GameObject* holder = panel ? panel->Find("Item") : nullptr;
    if (!holder) {
        Warn("a panel has no \"Item\" holder; item " + std::to_string(index) + " not shown");
        return;
    }
    if (holder->childCount() > 0) {
        engine::GameObject* shown = holder->GetChild(0);
        shown->transform().SetPosition(HidePosition);
        shown->SetActive(false);
        if (InactiveItemsHolder) shown->SetParent(InactiveItemsHolder.get(), true);
        else Warn("no InactiveItemsHolder; '" + shown->name() + "' stays in its panel, hidden");
    }
    if (index < 0 || index >= static_cast<int>(Items.size()) || !Items[static_cast<size_t>(index)]) {
        Warn("no item picture " + std::to_string(index) + " (of " + std::to_string(Items.size()) + ")");
        return;
    }
    engine::GameObject* item = Items[static_cast<size_t>(index)].get();
    item->SetActive(true);
    item->SetParent(holder, false);
    item->transform().SetLocalPosition({0, 0, 0});

    // Without an ItemLabel callback, or when it knows no name for the index, the label keeps its
    // former text and a warning is logged.
    engine::GameObject* label = panel->Find("Text");
    engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
    if (!text) Warn("panel '" + panel->name() + "' has no \"Text\" label");
    else if (const std::optional<std::string> name = ItemLabel ? ItemLabel(index) : std::nullopt)
        text->SetText(*name);
    else Warn("no catalogue entry " + std::to_string(index) + " for the label");
}

void ItemsSlider::SetItems() {
    if (!PanelsReady("SetItems")) return;
    const int n = ItemCount();
    if (n <= 0) {
        Warn("no items to show");
        return;
    }
    if (ActiveItemNo < 1 || ActiveItemNo > n) {
        Warn("item " + std::to_string(ActiveItemNo) + " is not among the " + std::to_string(n) + " items; showing the first");
        ActiveItemNo = 1;
    }
    // The neighbours wrap round the ends. With 5 items, item 1 loads indexes 4, 0 and 1 from left
    // to right, and item 5 loads 3, 4 and 0.
    const int a = ActiveItemNo;
    LoadItem(Panel(0), a < 2 ? n - 1 : a - 2);
    LoadItem(Panel(1), a - 1);
    LoadItem(Panel(2), a >= n ? 0 : a);
}

// --- paging -----------------------------------------------------------------

bool ItemsSlider::CanPage(const char* what) const {
    if (ItemCount() <= 0) {
        Warn("no items to page through");
        return false;
    }
    if (!setUp_) {
        Warn(std::string(what) + " before the panels were measured; skipped");
        return false;
    }
    return PanelsReady(what);
}

// The right panel already shows the next item, so only the left one is refilled, with the item
// after that. From item 2 of 5 the number becomes 3 and the left panel gets index 3, which is item
// 4. It is loaded before the rotation, while it is still panel 0.
void ItemsSlider::ChangeNext() {
    if (!CanPage("ChangeNext")) return;
    const int n = ItemCount();
    ActiveItemNo = ActiveItemNo >= n ? 1 : ActiveItemNo + 1;
    LoadItem(Panel(0), ActiveItemNo == n ? 0 : ActiveItemNo);
    // Panels 0, 1, 2 become 1, 2, 0. Only the order in the list changes; the objects stay where
    // they are until the snap moves them.
    std::rotate(ItemPanels.begin(), ItemPanels.begin() + 1, ItemPanels.end());
    Snap();
    PlayButtonClick();
}

void ItemsSlider::ChangePrevious() {
    if (!CanPage("ChangePrevious")) return;
    const int n = ItemCount();
    ActiveItemNo = ActiveItemNo <= 1 ? n : ActiveItemNo - 1;
    // The mirror case: the right panel becomes the left neighbour. From item 3 of 5 the number
    // becomes 2 and the panel gets index 0; from item 1 it becomes 5 and the panel gets index 3.
    LoadItem(Panel(2), ActiveItemNo == 1 ? n - 1 : ActiveItemNo - 2);
    // Rotating by two of three is one place to the right: 0, 1, 2 become 2, 0, 1.
    std::rotate(ItemPanels.begin(), ItemPanels.begin() + 2, ItemPanels.end());
    Snap();
    PlayButtonClick();
}

void ItemsSlider::ChangeRoom() {
    if (!setUp_ || !PanelsReady("ChangeRoom")) return;
    // The direction is read before paging, since the rotation puts another panel at the centre.
    // Whatever is not past the left threshold counts as going back, so FixedUpdate calls this only
    // beyond one of the thresholds.
    if (PanelX(1) < -nextItemTresholdX) ChangeNext();
    else ChangePrevious();
    SwitchPlace();
}

// Wraps panels round by one full round. With a distance of 10, a panel at 16 ends at -14 and one
// at -21 ends at 9, while one at -4 goes to 26 in the first pass and returns in the second.
void ItemsSlider::SwitchPlace() {
    if (!setUp_ || !PanelsReady("SwitchPlace")) return;
    for (int i = 0; i < 3; ++i)
        if (PanelX(i) < itemDistanceX) SetPanelPos(i, PanelPos(i) + dist3);
    for (int i = 0; i < 3; ++i)
        if (PanelX(i) > itemDistanceX) SetPanelPos(i, PanelPos(i) - dist3);
}

void ItemsSlider::btnNext() {
    ChangeNext();
    BlockInputBriefly();
    PlayButtonClick();
}

void ItemsSlider::btnPrevious() {
    ChangePrevious();
    BlockInputBriefly();
    PlayButtonClick();
}

void ItemsSlider::BlockInputBriefly() {
    if (!FindBlockAll()) {
        Warn("no \"BlockAll\" to block input with");
        return;
    }
    BlockAll->SetBlocksRaycasts(true);
    blocking_ = true;
    // A press during a block restarts the wait; otherwise the earlier sequence would unblock
    // before the new 0.7 s are over.
    StopSequence(unblock_);
    unblock_ = StartSequence(UnblockLater());
}

engine::Task ItemsSlider::UnblockLater() {
    co_await engine::WaitSeconds{kBlockTime};
    if (BlockAll) BlockAll->SetBlocksRaycasts(false);
    blocking_ = false;
}

void ItemsSlider::PlayButtonClick() {
    // A scene without this sound object pages silently.
    if (engine::GameObject* sound = world().Find("FishingSoundManager")) sound->SendMessage("Play_ButtonClick");
}

// --- snapping ---------------------------------------------------------------

void ItemsSlider::Snap() {
    // One snap at a time: a second one would let drags in while the first still moves.
    StopSequence(snap_);
    snap_ = StartSequence(SnapBack());
}

// Slides the centre panel to startPos with dragging switched off. The share grows by 0.06 a step
// and applies to what is left, so the move speeds up: 0.94 of the way remains after one step,
// about 0.83 after two. From the 17th step the share is capped at 1, which lands exactly.
engine::Task ItemsSlider::SnapBack() {
    bEnableDrag = false;
    for (float i = kSnapStep; i < kSnapEnd; i += kSnapStep) {
        co_await engine::NextPhysicsStep{};
        // Leaves the loop rather than the sequence, so that dragging is switched on again below
        // even when a panel has gone.
        if (!PanelsReady("snap")) break;
        const engine::Vec3 from = PanelPos(1);
        SetPanelPos(1, from + (startPos - from) * std::min(i, 1.0f));
        PlaceSides();
    }
    bEnableDrag = true;
}

// --- dragging and inertia ------------------------------------------------------

void ItemsSlider::MoveCentreToPointer(const engine::PointerEventData& e) {
    x = e.position.x;
    y = e.position.y;
    const engine::Vec2 pointer = engine::ScreenToWorld(world(), e.position);
    const float worldX = pointer.x + diffPos.x;
    // worldX is a world position, and SetPanelPos adds ActiveItemPosition.x again, so it is taken
    // off here.
    SetPanelPos(1, {worldX - ActiveItemPosition.x, ActiveItemPosition.y, ActiveItemPosition.z});
    PlaceSides();
}

void ItemsSlider::OnBeginDrag(engine::PointerEventData& e) {
    if (!bEnableDrag || !setUp_ || !PanelsReady("drag")) return;
    // A grab stops the coasting carousel; inertia and the finger would fight.
    bInertia = false;
    speedX = 0;
    bDrag = true;
    x = e.position.x;
    y = e.position.y;
    const engine::Vec2 pointer = engine::ScreenToWorld(world(), e.position);
    // Keeps the distance between finger and panel: with the panel at 2 and the finger at 3 it is
    // -1, so the panel does not jump to the finger on the first move.
    diffPos = Panel(1)->transform().position() - engine::Vec3{pointer.x, pointer.y, 0};
    diffPos.z = 0;
    prevX = PanelX(1);
}

void ItemsSlider::OnDrag(engine::PointerEventData& e) {
    if (!bEnableDrag || !bDrag || !PanelsReady("drag")) return;
    // Taken before the panel moves, so that the difference afterwards is the speed of this one
    // drag step.
    prevX = PanelX(1);
    MoveCentreToPointer(e);
    const float cx = PanelX(1);
    const int n = ItemCount();
    // At the first and last item the drag is cut off once the panel is pulled past the edge.
    // Clearing bDrag makes the rest of the gesture, its release included, do nothing, and inertia
    // takes over.
    if ((ActiveItemNo == 1 && cx > EdgeX()) || (ActiveItemNo == n && cx < -EdgeX())) {
        bDrag = false;
        speedX = std::clamp(cx - prevX, -speedLimit, speedLimit);
        bInertia = true;
    }
}

void ItemsSlider::OnEndDrag(engine::PointerEventData& e) {
    if (!bEnableDrag || !bDrag || !PanelsReady("drag")) return;
    MoveCentreToPointer(e);
    // prevX dates from before the last OnDrag, so the speed covers that step and any movement up
    // to the release, limited to speedLimit either way.
    speedX = std::clamp(PanelX(1) - prevX, -speedLimit, speedLimit);
    bDrag = false;
    bInertia = true;
}

void ItemsSlider::FixedUpdate() {
    if (!bInertia || !setUp_ || !PanelsReady("inertia")) return;
    // Damping by 0.8 a step limits the coasting to less than four times the release speed: 2 gives
    // 1.6, 1.28 and so on, under 8 in total.
    speedX *= kInertiaDamping;
    // The test for exactly 0 ends the inertia even if the cut-off is 0.
    if (std::abs(speedX) < SpeedCutOff() || speedX == 0) {
        speedX = 0;
        bInertia = false;
    }
    engine::Vec3 centre = PanelPos(1);
    centre.x += speedX;
    SetPanelPos(1, centre);
    PlaceSides();
    // Tested even when the speed has just run out, so a slow drag released past the threshold
    // still changes the item. Short of it, the panel snaps back once the inertia has ended.
    if (centre.x < -nextItemTresholdX || centre.x > nextItemTresholdX) {
        bInertia = false;
        ChangeRoom();
    } else if (!bInertia) {
        Snap();
    }
}

// ActiveItemNo and ItemLabel are not among the fields registered here.
void ItemsSlider::Reflect(engine::TypeBuilder<ItemsSlider>& t) {
    t.Name("ItemsSlider")
        .Base<engine::Component>()
        .Field("BlockAll", &ItemsSlider::BlockAll)
        .Field("dragThresholdCM", &ItemsSlider::dragThresholdCM)
        .Field("ItemPanels", &ItemsSlider::ItemPanels)
        .Field("ItemSprites", &ItemsSlider::ItemSprites)
        .Field("Items", &ItemsSlider::Items)
        .Field("HidePosition", &ItemsSlider::HidePosition)
        .Field("InactiveItemsHolder", &ItemsSlider::InactiveItemsHolder)
        .Field("bEnableDrag", &ItemsSlider::bEnableDrag)
        .Field("bDrag", &ItemsSlider::bDrag)
        .Field("bInertia", &ItemsSlider::bInertia)
        .Field("x", &ItemsSlider::x)
        .Field("y", &ItemsSlider::y)
        .Field("speedX", &ItemsSlider::speedX)
        .Field("speedLimit", &ItemsSlider::speedLimit)
        .Field("prevX", &ItemsSlider::prevX)
        .Field("diffPos", &ItemsSlider::diffPos)
        .Field("startPos", &ItemsSlider::startPos)
        .Field("dist1", &ItemsSlider::dist1)
        .Field("dist3", &ItemsSlider::dist3)
        .Field("nextItemTresholdX", &ItemsSlider::nextItemTresholdX)
        .Field("ActiveItemPosition", &ItemsSlider::ActiveItemPosition)
        .Field("itemDistanceX", &ItemsSlider::itemDistanceX)
        .Field("Next", &ItemsSlider::Next)
        .Field("Prev", &ItemsSlider::Prev)
        .Op("btnNext", &ItemsSlider::btnNext)
        .Op("btnPrevious", &ItemsSlider::btnPrevious)
        .Op("ChangeNext", &ItemsSlider::ChangeNext)
        .Op("ChangePrevious", &ItemsSlider::ChangePrevious)
        .Op("ChangeRoom", &ItemsSlider::ChangeRoom)
        .Op("SwitchPlace", &ItemsSlider::SwitchPlace)
        .Op("SetItems", &ItemsSlider::SetItems)
        .Op("SetDragThreshold", &ItemsSlider::SetDragThreshold);
}

}  // namespace game
