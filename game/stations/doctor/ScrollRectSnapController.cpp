// The patient carousel.
#include "game/stations/doctor/ScrollRectSnapController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/stations/doctor/DoctorSoundManager.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

// Snaps a scrolling list to one element at a time and scales its elements by their distance from
// focus. Start fits the grid to one row or column, sizes the parent's scroll view to a single cell
// and fills snapPositions in descending order. Update then decides each frame whether the list is
// held, drifting or gliding, moves it towards newLerpPosition and greys out the button that has
// nowhere to go. The two button handlers go through Step, which aims the same glide at a
// neighbour. The methods meet in lerping, newLerpPosition and currentCharacter, so Start has to
// run before the rest give useful results.
engine::ScrollRect* ScrollRectSnapController::View() const {
    engine::GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<engine::ScrollRect>() : nullptr;
}

void ScrollRectSnapController::Start() {
    currentCharacter = 0;
    lerping = false;
    buttonPressed = false;
    auto* grid = GetComponent<engine::GridLayoutGroup>();
    if (grid) {
        // A grid with no cell size takes this component's sizes; otherwise the grid's own size
        // wins and is copied back, so the arithmetic below matches the real layout.
        if (grid->cellSize.x == 0 && grid->cellSize.y == 0) grid->cellSize = {cellSizeX, cellSizeY};
        else {
            cellSizeX = grid->cellSize.x;
            cellSizeY = grid->cellSize.y;
        }
    }
    engine::GameObject* parent = gameObject().parent();
    if (engine::RectTransform* view = parent ? parent->rectTransform() : nullptr) view->SetSizeDelta({cellSizeX, cellSizeY});
    if (engine::ScrollRect* scroll = View()) {
        scroll->horizontal = horizontalList;
        scroll->vertical = !horizontalList;
    }
    if (grid) {
        if (horizontalList) {
            // Spacing follows the same rule as the cell size, but only along the scrolling axis.
            if (grid->spacing.x == 0 && grid->spacing.y == 0) grid->spacing = {spacing, 0};
            else if (grid->spacing.x != 0) spacing = grid->spacing.x;
            grid->startAxis = engine::GridAxis::Vertical;
            grid->constraint = engine::GridConstraint::FixedRowCount;
        } else {
            if (grid->spacing.x == 0 && grid->spacing.y == 0) grid->spacing = {0, spacing};
            else if (grid->spacing.y != 0) spacing = grid->spacing.y;
            grid->startAxis = engine::GridAxis::Horizontal;
            grid->constraint = engine::GridConstraint::FixedColumnCount;
        }
        grid->constraintCount = 1;
    }
    const float cell = horizontalList ? cellSizeX : cellSizeY;
    // Half the distance between two neighbouring elements. MatchIndex uses it as the reach of a
    // snap point to either side, and doubled it is the step between snap points.
    currentCharCheckTemp = (cell + spacing) * 0.5f;
    snapPositions.clear();
    listOfCharacters.clear();
    for (const auto& child : gameObject().children()) listOfCharacters.emplace_back(child.get());
    const int n = static_cast<int>(listOfCharacters.size());
    // With no elements snapPositions stays empty, so Count() is 0 and the other methods do nothing
    // to the list.
    if (n == 0) {
        engine::Log::Warning(gameObject().Path() + ": the carousel has no elements");
        return;
    }
    // n cells have n - 1 gaps between them: three cells of 400 with spacing 20 make 1240.
    const float length = n * cell + spacing * (n - 1);
    if (engine::RectTransform* rect = rectTransform()) {
        if (horizontalList) {
            rect->SetSizeDelta({length, cellSizeY});
            rect->SetAnchoredPosition({length - 2 * spacing, rect->anchoredPosition().y});
        } else {
            rect->SetSizeDelta({cellSizeX, length});
            rect->SetAnchoredPosition({rect->anchoredPosition().x, -(length - 2 * spacing)});
        }
    }
    // Snap points are symmetric around 0 and descend by one cell plus spacing. Three cells of 400
    // with spacing 20 give 620 - 200 = 420, then 0, then -420.
    float first = length * 0.5f - cell * 0.5f;
    for (int i = 0; i < n; ++i) snapPositions.push_back(first - i * 2 * currentCharCheckTemp);
    const float f = focusedElementScale, u = unfocusedElementsScale;
    for (int k = 0; k < n; ++k) {
        // Element 0 starts in focus; its shade is left as it was, while the others are darkened if
        // shading is on.
        SetScale(k, k == 0 ? f : u);
        if (k > 0 && shadeUnfocusedCharacters) SetShade(k, shadePercentage);
    }
}

float ScrollRectSnapController::AxisPosition() const {
    const Vec3 p = transform().localPosition();
    return horizontalList ? p.x : p.y;
}

// A vertical list reads the snap points backwards, because its first element is in focus at the
// lowest position. With points 400, 0, -400, element 0 is at 400 in a row but at -400 in a column.
// An index out of range gives 0.
float ScrollRectSnapController::FocusPosition(int k) const {
    const int n = Count();
    if (k < 0 || k >= n) return 0;
    return horizontalList ? snapPositions[static_cast<size_t>(k)] : snapPositions[static_cast<size_t>(n - 1 - k)];
}

// Returns an index into snapPositions, not an element index; vertical callers must mirror it. The
// result is -1 when p lies beyond both ends.
int ScrollRectSnapController::MatchIndex(float p) const {
    const float t = currentCharCheckTemp;
    for (int i = 0; i < Count(); ++i) {
        const float s = snapPositions[static_cast<size_t>(i)];
        // The extra unit makes neighbouring ranges overlap so that rounding leaves no gap, and the
        // earlier index wins there. With points 400 and 0 and a half step of 200, p = 199.5
        // matches index 0 and p = 199 matches index 1.
        if (s - t - 1 < p && p <= s + t) return i;
    }
    return -1;
}

void ScrollRectSnapController::SetCurrentCharacter() {
    const int i = MatchIndex(AxisPosition());
    // Outside every range the last known element stays current.
    if (i < 0) return;
    currentCharacter = horizontalList ? i : Count() - 1 - i;
}

// Starts a glide to the snap point whose range holds the list. The other axis and z are aimed at
// 0, so any sideways offset is removed as well. Without a match no glide starts.
void ScrollRectSnapController::SetLerpPositionToClosestSnapPoint() {
    const int i = MatchIndex(AxisPosition());
    if (i < 0) return;
    currentCharacter = horizontalList ? i : Count() - 1 - i;
    const float s = snapPositions[static_cast<size_t>(i)];
    newLerpPosition = horizontalList ? Vec3{s, 0, 0} : Vec3{0, s, 0};
    lerping = true;
}

void ScrollRectSnapController::SetScale(int k, float s) {
    if (k < 0 || k >= static_cast<int>(listOfCharacters.size())) return;
    if (engine::GameObject* o = listOfCharacters[static_cast<size_t>(k)].get()) o->transform().SetLocalScale({s, s, 1});
}

void ScrollRectSnapController::SetShade(int k, float v) {
    if (k < 0 || k >= static_cast<int>(shadeImages.size())) return;
    if (engine::Image* img = shadeImages[static_cast<size_t>(k)].get()) img->color = {v, v, v, img->color.a};
}

// Only the current element and its two neighbours are updated, so an element further away keeps
// its last scale until a glide ends and Update resets it.
void ScrollRectSnapController::FocusEffect() {
    const int n = Count();
    const float d2 = 2 * currentCharCheckTemp;
    if (n == 0 || d2 == 0) return;
    const int c = currentCharacter;
    const float f = focusedElementScale, u = unfocusedElementsScale, pc = shadePercentage;
    const float p = AxisPosition();
    for (int k = c - 1; k <= c + 1; ++k) {
        if (k < 0 || k >= n) continue;
        const float d = std::abs(p - FocusPosition(k));
        // Scale falls in a straight line from f in focus to u one step away. With f = 1, u = 0.7
        // and a step of 400, a distance of 100 gives |0.075 - 1| = 0.925. Past one step the line
        // would go on falling, hence the clamp to u.
        float s = std::abs(d * (f - u) / d2 - f);
        if (s < u) s = u;
        SetScale(k, s);
        // Equal shade and scale limits share one value; otherwise brightness runs from 1 in focus
        // to pc one step away.
        if (shadeUnfocusedCharacters) SetShade(k, pc == u ? s : std::abs(d * (1 - pc) / d2 - 1));
    }
}

void ScrollRectSnapController::Update() {
    const engine::Input& input = world().input();
    if ((input.GetMouseButtonDown(0) || input.GetMouseButton(0)) && !buttonPressed) {
        holdingRect = true;
        SetCurrentCharacter();
        // Aiming the glide at the present position leaves it no distance to cover, so a glide
        // caught by a press ends in this same frame instead of pulling against the finger.
        newLerpPosition = transform().localPosition();
    }
    if (input.GetMouseButtonUp(0)) holdingRect = false;
    engine::ScrollRect* view = View();
    const float speed = view ? std::abs(horizontalList ? view->velocity.x : view->velocity.y) : 0;
    // A released list is left to coast until it is slower than kSnapSpeed. At rest on a snap point
    // this starts a glide each frame that finishes at once below, which keeps the list pinned
    // there.
    if (!lerping && !holdingRect && speed < kSnapSpeed) SetLerpPositionToClosestSnapPoint();
    else SetCurrentCharacter();
    FocusEffect();
    if (lerping) {
        const Vec3 p = transform().localPosition();
        // A fixed fraction of the remaining way is covered per frame, whatever the frame time. At
        // 0.2 a 400 unit step takes 27 frames to get within 1 unit.
        const Vec3 to = p + (newLerpPosition - p) * lerpingSpeed;
        const Vec3 left = newLerpPosition - to;
        if (std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z) < 1) {
            transform().SetLocalPosition(newLerpPosition);
            // Leftover scroll velocity would carry the list off the point it has just reached.
            if (view) view->StopMovement();
            lerping = false;
            for (int k = 0; k < static_cast<int>(listOfCharacters.size()); ++k)
                if (k != currentCharacter) SetScale(k, unfocusedElementsScale);
        } else {
            transform().SetLocalPosition(to);
        }
    }
    const int n = Count();
    // front() and back() below need at least one snap point.
    if (n == 0) return;
    const float p = AxisPosition(), first = snapPositions.front(), last = snapPositions.back();
    const float h = std::abs(spacing) * 0.5f;
    // Going forward lowers the position in a row but raises it in a column, so the buttons swap
    // ends.
    engine::GameObject* lowEnd = horizontalList ? forwardButton.get() : backwardButton.get();
    engine::GameObject* highEnd = horizontalList ? backwardButton.get() : forwardButton.get();
    // Half the spacing is the tolerance around the end points; with spacing 0 the button goes
    // inactive only at or beyond the end itself.
    if (lowEnd) (p <= last + h) ? SetButtonInactive(lowEnd) : SetButtonActive(lowEnd);
    if (highEnd) (p >= first - h) ? SetButtonInactive(highEnd) : SetButtonActive(highEnd);
}

// Callers check the range and the lock. Unlike the snap after a swipe, this keeps the coordinate
// across the axis. While the glide runs, Update sets currentCharacter again from the list's
// position.
void ScrollRectSnapController::Step(int to) {
    buttonPressed = true;
    currentCharacter = to;
    Vec3 p = transform().localPosition();
    if (horizontalList) p.x = FocusPosition(to);
    else p.y = FocusPosition(to);
    p.z = 0;
    newLerpPosition = p;
    lerping = true;
    DoctorSoundManager::PlaySound(world(), "ButtonClick");
    StartSequence(UnlockButtons());
}

// Until the wait is over both buttons are ignored and a press does not take hold of the list, so
// the glide is not interrupted.
engine::Task ScrollRectSnapController::UnlockButtons() {
    co_await engine::WaitSeconds{kButtonLock};
    buttonPressed = false;
}

void ScrollRectSnapController::BackwardButtonPressed() {
    // The comparison with Count() keeps an empty list from stepping.
    if (currentCharacter >= 1 && !buttonPressed && currentCharacter - 1 < Count()) Step(currentCharacter - 1);
}

void ScrollRectSnapController::ForwardButtonPressed() {
    if (currentCharacter < Count() - 1 && !buttonPressed) Step(currentCharacter + 1);
}

void ScrollRectSnapController::SetButtonActive(engine::GameObject* button) {
    if (!button) return;
    if (auto* img = button->GetComponent<engine::Image>()) img->color = {1, 1, 1, 1};
    if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(true);
}

void ScrollRectSnapController::SetButtonInactive(engine::GameObject* button) {
    if (!button) return;
    if (auto* img = button->GetComponent<engine::Image>()) img->color = {1, 1, 1, 0.3f};
    if (auto* b = button->GetComponent<engine::Button>()) b->SetInteractable(false);
}

// Start overwrites several of these fields, among them snapPositions, listOfCharacters and
// currentCharacter, so values set in them beforehand are lost.
void ScrollRectSnapController::Reflect(engine::TypeBuilder<ScrollRectSnapController>& t) {
    using S = ScrollRectSnapController;
    t.Name("ScrollRectSnapController").Base<Component>()
        .Field("snapPositions", &S::snapPositions).Field("cellSizeX", &S::cellSizeX).Field("cellSizeY", &S::cellSizeY)
        .Field("spacing", &S::spacing).Field("currentCharCheckTemp", &S::currentCharCheckTemp)
        .Field("newLerpPosition", &S::newLerpPosition).Field("lerping", &S::lerping)
        .Field("lerpingSpeed", &S::lerpingSpeed).Field("holdingRect", &S::holdingRect)
        .Field("focusedElementScale", &S::focusedElementScale)
        .Field("unfocusedElementsScale", &S::unfocusedElementsScale)
        .Field("listOfCharacters", &S::listOfCharacters).Field("horizontalList", &S::horizontalList)
        .Field("backwardButton", &S::backwardButton).Field("forwardButton", &S::forwardButton)
        .Field("buttonPressed", &S::buttonPressed).Field("currentCharacter", &S::currentCharacter)
        .Field("shadeUnfocusedCharacters", &S::shadeUnfocusedCharacters)
        .Field("shadePercentage", &S::shadePercentage).Field("shadeImages", &S::shadeImages)
        .Op("BackwardButtonPressed", &S::BackwardButtonPressed)
        .Op("ForwardButtonPressed", &S::ForwardButtonPressed)
        .Op("SetCurrentCharacter", &S::SetCurrentCharacter)
        .Op("SetLerpPositionToClosestSnapPoint", &S::SetLerpPositionToClosestSnapPoint)
        .Op("SetButtonActive", &S::SetButtonActive)
        .Op("SetButtonInactive", &S::SetButtonInactive);
}

}  // namespace game
