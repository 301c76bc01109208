// Rope building from ordinary physics components, so the rope takes part in
// the simulation, its syncing and its clean-up like anything else in the scene.
#include "engine/physics/Rope2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// A rope link: `from` may come no further than `length` from the connected body's origin.
Joint2D* Tie(GameObject& from, Rigidbody2D& to, float length) {
    auto* link = from.AddComponent<DistanceJoint2D>();
    link->connectedBody.Reset(&to);
    // The anchor is fixed at the connected body's origin and the length is given outright, so both
    // automatic settings are switched off.
    link->autoConfigureConnectedAnchor = false;
    link->connectedAnchor = {0, 0};
    link->autoConfigureDistance = false;
    link->distance = length;
    link->maxDistanceOnly = true;
    return link;
}

}  // namespace

void Rope2D::Start() {
    if (buildOnStart) Build();
}

// Returns the end's own body untouched if it has one. Only a body created here is recorded in
// `added`, which is how DestroyRope() knows what it may remove without taking a body the scene set
// up itself.
Rigidbody2D* Rope2D::EndBody(GameObject& end, Ref<Rigidbody2D>& added) {
    if (auto* body = end.GetComponent<Rigidbody2D>()) return body;
    auto* body = end.AddComponent<Rigidbody2D>();
    body->bodyType = RigidbodyType2D::Kinematic;
    added.Reset(body);
    return body;
}

void Rope2D::Build() {
    const std::string where = "Rope2D on '" + gameObject().Path() + "'";
    if (built_) {
        Log::Warning(where + " is built already");
        return;
    }
    GameObject* end = target.get();
    if (!end || end == &gameObject()) {
        Log::Error(where + ": no target to tie the rope to");
        return;
    }
    // Written as negated comparisons so that NaN is refused too.
    if (!(resolution > 0) || !(segmentMass > 0)) {
        Log::Error(where + ": resolution and segmentMass must be positive");
        return;
    }
    const Vec3 from = transform().position(), to = end->transform().position();
    // The length is measured in the plane, while the segments below are placed along the full 3D
    // line and so spread over z as well.
    const float distance = glm::length(Vec2(to - from));
    // Points include both ends, so there is one link fewer. With 200 units between the ends and a
    // resolution of 0.05 there are 10 points, 8 segments and 9 links of about 22.2 units, or 24.4
    // with a slack of 0.1. Ends close together still get 2 points, which keeps the division by
    // points - 1 valid, and a negative slack counts as zero.
    const int points = std::max(2, static_cast<int>(std::floor(distance * resolution)));
    const float linkLength = distance / static_cast<float>(points - 1) * (1 + std::max(0.0f, slack));

    Rigidbody2D* previous = EndBody(gameObject(), addedStartBody_);
    Rigidbody2D* finish = EndBody(*end, addedEndBody_);
    // Indices 0 and points - 1 are the ends themselves; with 2 points the loop is skipped.
    for (int i = 1; i < points - 1; ++i) {
        GameObject* segment = world().CreateObject("Joint_" + std::to_string(i), &gameObject());
        segment->SetLayer(gameObject().layer());
        segment->transform().SetPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(points - 1)));
        auto* body = segment->AddComponent<Rigidbody2D>();
        body->mass = segmentMass;
        body->linearDrag = linearDrag;
        body->freezeRotation = true;  // a segment is a bead on the rope: only its position matters
        if (segmentRadius > 0) segment->AddComponent<CircleCollider2D>()->SetRadius(segmentRadius);
        Tie(*segment, *previous, linkLength);
        previous = body;
        segments_.emplace_back(segment);
    }
    // The closing tie sits on the last segment. Without segments it sits on this object instead,
    // where destroying segments would not remove it, so it is kept in addedJoint_.
    Joint2D* last = Tie(segments_.empty() ? gameObject() : *segments_.back().get(), *finish, linkLength);
    if (segments_.empty()) addedJoint_.Reset(last);
    built_ = true;
}

void Rope2D::DestroyRope() {
    if (!built_) return;
    // Each handle is checked before use, because a segment, joint or body may have been destroyed
    // elsewhere while the rope stood.
    for (auto& segment : segments_)
        if (GameObject* o = segment.get()) world().Destroy(o);
    segments_.clear();
    if (Joint2D* j = addedJoint_.get()) world().Destroy(j);
    if (Rigidbody2D* b = addedStartBody_.get()) world().Destroy(b);
    if (Rigidbody2D* b = addedEndBody_.get()) world().Destroy(b);
    // Clearing the handles and built_ lets Build() run again from a fresh state.
    addedJoint_.Reset();
    addedStartBody_.Reset();
    addedEndBody_.Reset();
    built_ = false;
}

std::vector<Vec3> Rope2D::Points() const {
    std::vector<Vec3> out;
    if (!built_) return out;
    out.push_back(transform().position());
    for (const auto& segment : segments_)
        if (const GameObject* o = segment.get()) out.push_back(o->transform().position());
    if (const GameObject* end = target.get()) out.push_back(end->transform().position());
    return out;
}

void Rope2D::OnDestroy() {
    // The segments go with this object; a body added to the target must not outlive the rope.
    if (Rigidbody2D* b = addedEndBody_.get()) world().Destroy(b);
}

void Rope2D::Reflect(TypeBuilder<Rope2D>& t) {
    t.Name("Rope2D")
        .Base<Component>()
        .Field("target", &Rope2D::target)
        .Field("resolution", &Rope2D::resolution)
        .Field("segmentMass", &Rope2D::segmentMass)
        .Field("linearDrag", &Rope2D::linearDrag)
        .Field("segmentRadius", &Rope2D::segmentRadius)
        .Field("slack", &Rope2D::slack)
        .Field("buildOnStart", &Rope2D::buildOnStart)
        .Op("Build", &Rope2D::Build)
        .Op("DestroyRope", &Rope2D::DestroyRope);
}

}  // namespace engine
