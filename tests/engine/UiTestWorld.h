// Fixture of the UI tests: the core test world plus the UI types, an event
// system, a full-screen root canvas, helpers that place rectangles in world
// coordinates and feed pointer events, and two probes that note into the journal.
#pragma once

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTypes.h"
#include "TestWorld.h"

namespace engine::test {

// Operations for event lists to call; each notes "Who.Op(arg)".
class UiReceiver final : public Component {
public:
    void Ping() { Note(gameObject().name() + ".Ping()"); }
    void Int(int v) { Note(gameObject().name() + ".Int(" + std::to_string(v) + ")"); }
    void Float(float v) { Note(gameObject().name() + ".Float(" + ArgToString(v) + ")"); }
    void Flag(bool v) { Note(gameObject().name() + ".Flag(" + (v ? "true" : "false") + ")"); }
    void Say(const std::string& v) { Note(gameObject().name() + ".Say(" + v + ")"); }
    void Object(GameObject* o) { Note(gameObject().name() + ".Object(" + (o ? o->Path() : "null") + ")"); }
    void DestroyMe() {
        Note(gameObject().name() + ".DestroyMe()");
        world().DestroyImmediate(&gameObject());
    }

    static void Reflect(TypeBuilder<UiReceiver>& t) {
        t.Name("UiReceiver")
            .Op("Ping", &UiReceiver::Ping)
            .Op("Int", &UiReceiver::Int)
            .Op("Float", &UiReceiver::Float)
            .Op("Flag", &UiReceiver::Flag)
            .Op("Say", &UiReceiver::Say)
            .Op("Object", &UiReceiver::Object)
            .Op("DestroyMe", &UiReceiver::DestroyMe);
    }
};

// Takes presses, clicks and hover, and notes "Who.event"; drags pass it by.
class UiTapProbe : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public PointerEnterHandler,
                 public PointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Got("down"); }
    void OnPointerUp(PointerEventData&) override { Got("up"); }
    void OnPointerClick(PointerEventData&) override { Got("click"); }
    void OnPointerEnter(PointerEventData&) override { Got("enter"); }
    void OnPointerExit(PointerEventData&) override { Got("exit"); }

    static void Reflect(TypeBuilder<UiTapProbe>& t) { t.Name("UiTapProbe"); }

protected:
    void Got(const char* what) { Note(gameObject().name() + "." + what); }
};

// Takes every pointer event, drags included.
class UiPointerProbe final : public UiTapProbe, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Got("begin"); }
    void OnDrag(PointerEventData&) override { Got("drag"); }
    void OnEndDrag(PointerEventData&) override { Got("end"); }

    static void Reflect(TypeBuilder<UiPointerProbe>& t) { t.Name("UiPointerProbe").Base<UiTapProbe>(); }
};

class UiTestWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterUiTypes(types_);
        types_.Register<UiReceiver>();
        types_.Register<UiTapProbe>();
        types_.Register<UiPointerProbe>();
        events_ = static_cast<EventSystem*>(&world().AddSystem(std::make_unique<EventSystem>(world())));
        canvas_ = world().CreateObject("Canvas", nullptr, true);
        canvas_->AddComponent<Canvas>();
    }

    EventSystem& events() { return *events_; }
    GameObject* canvas() { return canvas_; }

    // A rectangle whose centre sits at `center` in its parent's rectangle (relative to
    // the parent's centre, which under the root canvas is world coordinates).
    GameObject* Box(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = world().CreateObject(name, parent ? parent : canvas_, true);
        o->rectTransform()->SetSizeDelta(size);
        o->rectTransform()->SetAnchoredPosition(center);
        return o;
    }
    GameObject* ImageBox(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = Box(name, center, size, parent);
        o->AddComponent<Image>();
        return o;
    }
    Button* MakeButton(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        return ImageBox(name, center, size, parent)->AddComponent<Button>();
    }
    // A call from an event list to a UiReceiver op on `target` (which gets a UiReceiver).
    static EventCall CallTo(GameObject* target, std::string op, Arg arg = {}) {
        if (target && !target->GetComponent<UiReceiver>()) target->AddComponent<UiReceiver>();
        EventCall call;
        call.target.Reset(target);
        call.targetPath = target ? target->Path() : "";
        call.operation = std::move(op);
        call.arg = std::move(arg);
        return call;
    }

    // Pointer events at world points, each followed by one frame.
    void Queue(PointerInput::Kind kind, Vec2 at, int id) { world().input().QueuePointer(kind, id, WorldToScreen(world(), at)); }
    void Down(Vec2 at, int id = 0) {
        Queue(PointerInput::Kind::Down, at, id);
        Tick();
    }
    void MoveTo(Vec2 at, int id = 0) {
        Queue(PointerInput::Kind::Move, at, id);
        Tick();
    }
    void Up(Vec2 at, int id = 0) {
        Queue(PointerInput::Kind::Up, at, id);
        Tick();
    }
    void Tap(Vec2 at, int id = 0) {
        Down(at, id);
        Up(at, id);
    }
    // Down at `from`, `steps` even moves to `to`, up there.
    void Drag(Vec2 from, Vec2 to, int steps = 5, int id = 0) {
        Down(from, id);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps), id);
        Up(to, id);
    }

    static std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const auto& line : Log::Lines())
            if (line.level == LogLevel::Warning) out.push_back(line.text);
        return out;
    }

private:
    EventSystem* events_ = nullptr;
    GameObject* canvas_ = nullptr;
};

}  // namespace engine::test
