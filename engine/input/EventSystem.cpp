// Pointer routing. Handlers may deactivate, re-parent or destroy anything, so
// every object is held as a Ref and looked up again after each delivery.
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

// Turns a frame's queued pointer input into handler calls, keeping one record per pointer id
// between frames. BeforeUpdate feeds each event to Down, Move or Release; these find the top hit,
// let Hover settle enter and exit, then pick targets by walking up the parents and deliver through
// Send. The record holds its targets as Refs, and the plain pointers inside the event data are
// refilled from them before each handler runs. Because a handler can call back into this class,
// flags such as dragging are changed before the call that reports them and read again after it.
struct EventSystem::Pointer {
    PointerEventData data;
    Ref<GameObject> press, drag, enter;
    std::vector<Ref<GameObject>> hovered;  // the entered object and its ancestors
    bool down = false;
    bool lifted = false;  // a touch that ended this frame; forgotten at the next
};

namespace {

template <class H>
bool Handles(const GameObject& o) {
    if (!o.IsAlive() || !o.activeInHierarchy()) return false;
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled() && dynamic_cast<const H*>(c.get())) return true;
    return false;
}

// The first object from `from` upward with an enabled handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (Handles<H>(*o)) return o;
    return nullptr;
}

GameObject* FindDragHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent())
        if (Handles<BeginDragHandler>(*o) || Handles<DragHandler>(*o)) return o;
    return nullptr;
}

bool IsTouch(int pointerId) { return pointerId != Input::kMouse; }

}  // namespace

EventSystem::EventSystem(World& world) : world_(world), ui_(std::make_unique<UiRaycaster>()) {}
EventSystem::~EventSystem() = default;

template <class H>
void EventSystem::Send(Pointer& p, GameObject* target, void (H::*handler)(PointerEventData&)) {
    if (!target || !target->IsAlive() || !target->activeInHierarchy()) return;
    // The component list is copied first, since a handler may add or remove components while the
    // loop runs. Each entry is then checked again just before its turn, so one disabled by an
    // earlier handler is skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components()) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            p.data.pointerPress = p.press.get();
            p.data.pointerDrag = p.drag.get();
            p.data.pointerEnter = p.enter.get();
            (h->*handler)(p.data);
        }
    }
}

// --- queries -------------------------------------------------------------------

std::vector<RaycastHit> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<RaycastHit> hits;
    ui_->Raycast(world_, screenPoint, hits);
    for (PointerRaycaster* r : raycasters_) r->Raycast(world_, screenPoint, hits);
    return hits;
}

// Stops at the first raycaster that reports a hit, so a UI hit hides the world behind it and an
// earlier raycaster hides a later one. The front entry is taken as topmost, which relies on each
// raycaster listing its hits in that order.
GameObject* EventSystem::TopHit(Vec2 screenPoint) {
    std::vector<RaycastHit> hits;
    ui_->Raycast(world_, screenPoint, hits);
    for (size_t i = 0; hits.empty() && i < raycasters_.size(); ++i) raycasters_[i]->Raycast(world_, screenPoint, hits);
    return hits.empty() ? nullptr : hits.front().object;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    const Pointer* p = PointerFor(pointerId, false);
    if (!p) return false;
    std::vector<RaycastHit> hits;
    ui_->Raycast(world_, p->data.position, hits);
    return !hits.empty();
}

// The plain pointers are refreshed on reading too, because targets may have changed since the last
// delivery.
const PointerEventData* EventSystem::PointerData(int pointerId) const {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return nullptr;
    Pointer& p = *it->second;
    p.data.pointerPress = p.press.get();
    p.data.pointerDrag = p.drag.get();
    p.data.pointerEnter = p.enter.get();
    return &p.data;
}

void EventSystem::AddRaycaster(PointerRaycaster& raycaster) {
    // Adding the same raycaster twice has no effect; otherwise RaycastAll would list its hits
    // twice.
    if (std::find(raycasters_.begin(), raycasters_.end(), &raycaster) == raycasters_.end()) raycasters_.push_back(&raycaster);
}

void EventSystem::RemoveRaycaster(PointerRaycaster& raycaster) { std::erase(raycasters_, &raycaster); }

bool EventSystem::CancelDrag(GameObject* object) {
    if (!object) return false;
    bool any = false;
    for (auto& [id, ptr] : pointers_) {
        Pointer& p = *ptr;
        if (p.drag.get() != object) continue;
        any = true;
        const bool wasDragging = p.data.dragging;
        // Settled before OnEndDrag, which may itself cancel again.
        p.data.dragging = false;
        p.data.eligibleForClick = false;
        if (wasDragging) Send(p, object, &EndDragHandler::OnEndDrag);
        // Emptied only after the delivery, so pointerDrag still names the object during OnEndDrag.
        // From here on Move finds no drag target and returns early, while the press itself still
        // gets its OnPointerUp on release.
        p.drag.Reset();
    }
    return any;
}

// --- routing -------------------------------------------------------------------

EventSystem::Pointer* EventSystem::PointerFor(int id, bool create) {
    auto it = pointers_.find(id);
    if (it != pointers_.end()) return it->second.get();
    if (!create) return nullptr;
    auto p = std::make_unique<Pointer>();
    p->data.pointerId = id;
    return pointers_.emplace(id, std::move(p)).first->second.get();
}

void EventSystem::BeforeUpdate(World& world) {
    if (!enabled) {
        // Switched off: presses end without clicks, and touches are forgotten.
        for (auto& [id, p] : pointers_) Forget(*p);
        // The mouse record stays, and with it the last known position; Forget has already cleared
        // its targets.
        std::erase_if(pointers_, [](const auto& entry) { return IsTouch(entry.first); });
        return;
    }
    // Lifted touches go at the start of the following frame rather than on release, so PointerData
    // and IsPointerOverUI can still answer for them during the frame in which they ended.
    std::erase_if(pointers_, [](const auto& entry) { return entry.second->lifted; });
    for (const PointerInput& e : world.input().frameEvents()) {
        // Touches exist from their down; the mouse from its first event.
        const bool create = e.kind == PointerInput::Kind::Down || !IsTouch(e.pointerId);
        // A move or release for a touch with no record yields null and is dropped.
        Pointer* p = PointerFor(e.pointerId, create);
        if (!p) continue;
        switch (e.kind) {
            case PointerInput::Kind::Down:
                if (p->down) Release(*p, p->data.position, false);  // its release was lost
                Down(*p, e.position);
                break;
            case PointerInput::Kind::Move: Move(*p, e.position); break;
            case PointerInput::Kind::Up: Release(*p, e.position, true); break;
        }
    }
}

void EventSystem::Down(Pointer& p, Vec2 position) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = d.pressPosition = position;
    d.dragging = false;
    d.eligibleForClick = true;
    // Set afresh on every press, before OnInitializePotentialDrag gives the drag target its chance
    // to clear it for this press alone.
    d.useDragThreshold = true;
    p.down = true;
    p.lifted = false;

    const Ref<GameObject> hit(TopHit(position));
    // Hovering first means an object hears OnPointerEnter before OnPointerDown, which matters for
    // touches, as they have no hover before they land.
    Hover(p, hit.get());
    if (GameObject* downHandler = FindHandler<PointerDownHandler>(hit.get())) {
        // Stored before sending so that the handler already sees itself as pointerPress.
        p.press.Reset(downHandler);
        Send(p, downHandler, &PointerDownHandler::OnPointerDown);
    } else {
        p.press.Reset(FindHandler<PointerClickHandler>(hit.get()));
    }
    p.drag.Reset(FindDragHandler(hit.get()));
    if (GameObject* drag = p.drag.get()) Send(p, drag, &InitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(Pointer& p, Vec2 position) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    if (!p.down) {
        if (!IsTouch(d.pointerId)) Hover(p, TopHit(position));
        return;
    }
    Hover(p, TopHit(position));
    // Read after Hover, whose enter and exit handlers may have cancelled the drag.
    GameObject* drag = p.drag.get();
    if (!drag) return;
    bool began = false;
    if (!d.dragging) {
        const Vec2 moved = position - d.pressPosition;
        // Measured from the press position, so slow movement adds up. Squares are compared: at the
        // default 10, a move of (6, 8) gives 100 and begins the drag, while (6, 7) gives 85 and
        // waits.
        if (d.useDragThreshold && glm::dot(moved, moved) < pixelDragThreshold * pixelDragThreshold) return;
        d.dragging = true;
        began = true;
        Send(p, drag, &BeginDragHandler::OnBeginDrag);
        if (!d.dragging) return;  // the handler cancelled it
    }
    // Something else is dragged (a list under a button): the press ends without a click.
    if (p.press.raw() && p.press.get() != p.drag.get()) {
        d.eligibleForClick = false;
        Send(p, p.press.get(), &PointerUpHandler::OnPointerUp);
        p.press.Reset();
    }
    // The OnPointerUp just sent may have cancelled the drag, so the flag is tested once more.
    if (!d.dragging) return;
    // A drag that began in this call gets one OnDrag even when the pointer did not move; later
    // ones need a real movement.
    if (began || d.delta != Vec2(0, 0)) Send(p, p.drag.get(), &DragHandler::OnDrag);
}

void EventSystem::Release(Pointer& p, Vec2 position, bool mayClick) {
    PointerEventData& d = p.data;
    d.delta = position - d.position;
    d.position = position;
    // Found before any handler runs, so the click is judged by what lay under the pointer at the
    // lift, not by what OnPointerUp rearranged.
    const Ref<GameObject> hit(TopHit(position));
    if (p.down) {
        p.down = false;
        Send(p, p.press.get(), &PointerUpHandler::OnPointerUp);
        GameObject* press = p.press.get();
        // Pressing on a button's label and lifting on its icon still clicks, as both lead up to
        // the same handler. There is no click when the release was lost, the drag was cancelled or
        // another object's drag took over the press.
        if (mayClick && d.eligibleForClick && press && press == FindHandler<PointerClickHandler>(hit.get()))
            Send(p, press, &PointerClickHandler::OnPointerClick);
        if (d.dragging) {
            // Cleared first, so a CancelDrag call from inside OnEndDrag does not send a second
            // one.
            d.dragging = false;
            Send(p, p.drag.get(), &EndDragHandler::OnEndDrag);
        }
        p.press.Reset();
        p.drag.Reset();
        d.eligibleForClick = false;
    }
    if (IsTouch(d.pointerId)) {
        Hover(p, nullptr);  // a lifted finger is over nothing
        p.lifted = true;
    } else {
        Hover(p, hit.get());
    }
}

void EventSystem::Hover(Pointer& p, GameObject* hit) {
    std::vector<Ref<GameObject>> now;
    for (GameObject* o = hit; o; o = o->parent()) now.emplace_back(o);
    // The new list is stored before anything is sent, and the loops below walk local copies, so a
    // handler that causes another Hover cannot disturb them. Objects in both lists hear nothing:
    // going from one button to its sibling in a panel sends an exit and an enter to the buttons
    // and none to the panel.
    const std::vector<Ref<GameObject>> before = std::exchange(p.hovered, now);
    p.enter.Reset(hit);
    auto contains = [](const std::vector<Ref<GameObject>>& list, const GameObject* o) {
        return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
    };
    for (const Ref<GameObject>& old : before)
        if (GameObject* o = old.get(); o && !contains(now, o)) Send(p, o, &PointerExitHandler::OnPointerExit);
    for (const Ref<GameObject>& entered : now)
        if (GameObject* o = entered.get(); o && !contains(before, o)) Send(p, o, &PointerEnterHandler::OnPointerEnter);
}

// Calling this on an idle pointer sends nothing, which lets BeforeUpdate repeat it on every frame
// while switched off. Targets are reset only after their last events, since Send reads them.
void EventSystem::Forget(Pointer& p) {
    if (p.data.dragging) {
        p.data.dragging = false;
        Send(p, p.drag.get(), &EndDragHandler::OnEndDrag);
    }
    if (p.down) Send(p, p.press.get(), &PointerUpHandler::OnPointerUp);
    p.down = false;
    p.press.Reset();
    p.drag.Reset();
    p.data.eligibleForClick = false;
    Hover(p, nullptr);
}

// The records survive with down cleared, so a finger still held is ignored by Move until it goes
// down again, while the mouse resumes hovering at its next event.
void EventSystem::SceneChanged(World&) {
    // The objects pressed, dragged or hovered are mostly gone; kept ones hear the end.
    for (auto& [id, p] : pointers_) Forget(*p);
}

}  // namespace engine
