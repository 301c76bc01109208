// Transform maths. World matrices are cached and invalidated down the subtree.
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// Turns position, Z rotation and scale, or a rectangle's anchors, pivot and size, into world
// matrices and points. The hierarchy itself lives in the owning GameObjects, to which the parent
// and child methods delegate. Setters store a value and call MarkDirty; LocalToWorld rebuilds a
// stale matrix on the next read, parents first. Rectangles derive their size and anchor point from
// the parent rectangle on each request, so a change in a parent reaches its children without
// touching their fields.
Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}
int Transform::childCount() const { return owner_.childCount(); }
Transform* Transform::GetChild(int index) const {
    GameObject* c = owner_.GetChild(index);
    return c ? &c->transform() : nullptr;
}
Transform* Transform::Find(std::string_view relativePath) const {
    GameObject* c = owner_.Find(relativePath);
    return c ? &c->transform() : nullptr;
}
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    owner_.SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}
int Transform::GetSiblingIndex() const { return owner_.GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { owner_.SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { owner_.SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { owner_.SetSiblingIndex(0); }

void Transform::MarkDirty() {
    owner_.world().NoteChange();  // even when already dirty: a system may have cached the last pose
    // A clean node's descendants may be clean too; a dirty one's are already dirty.
    if (dirty_) return;
    // The early return holds because LocalToWorld cleans the ancestors before a node, so no clean
    // node sits below a dirty one.
    dirty_ = true;
    for (const auto& child : owner_.children()) child->transform().MarkDirty();
}

// The point in the parent's space that anchoredPosition_ is measured from: the spot between the
// two anchor corners given by the pivot. In a 200x100 parent with a centred pivot, both anchors at
// (1,1) give (100,50). Without a parent rectangle it is the origin.
Vec2 Transform::AnchorReference() const {
    const Transform* p = parent();
    if (!p || !p->isRect_) return {0, 0};
    const auto& pr = static_cast<const RectTransform&>(*p);
    const Rect r = pr.rect();
    const Vec2 aMin = r.min() + anchorMin_ * Vec2(r.width, r.height);
    const Vec2 aMax = r.min() + anchorMax_ * Vec2(r.width, r.height);
    return aMin + (aMax - aMin) * pivot_;
}

Vec3 Transform::localPosition() const {
    if (!isRect_) return localPosition_;
    const Vec2 xy = AnchorReference() + anchoredPosition_;
    return {xy.x, xy.y, localPosition_.z};
}

// For rectangles, x and y are kept as an offset from the anchor point, the reverse of
// localPosition(); only z is read back from localPosition_.
void Transform::SetLocalPosition(const Vec3& p) {
    if (isRect_) anchoredPosition_ = Vec2(p.x, p.y) - AnchorReference();
    localPosition_ = p;
    MarkDirty();
}

const glm::mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        const Vec3 lp = localPosition();
        glm::mat4 local = glm::translate(glm::mat4(1.0f), lp);
        if (localRotation_ != 0) local = glm::rotate(local, glm::radians(localRotation_), Vec3(0, 0, 1));
        local = glm::scale(local, localScale_);
        const Transform* p = parent();
        // The recursive call refreshes stale ancestors first, then scale, rotation and translation
        // apply to a point in that order.
        world_ = p ? p->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vec3& p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

// A plain sum of angles, not wrapped: 350 under a parent at 20 gives 370.
float Transform::eulerZ() const {
    float z = localRotation_;
    for (const Transform* p = parent(); p; p = p->parent()) z += p->localRotation_;
    return z;
}

void Transform::SetLocalEulerZ(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}

// Takes off the parents' total, so 90 under a parent at 30 stores 60.
void Transform::SetEulerZ(float degrees) {
    const Transform* p = parent();
    SetLocalEulerZ(p ? degrees - p->eulerZ() : degrees);
}

void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

// Multiplies the scales axis by axis and leaves rotation between levels out of account.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * glm::vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

// Applies rotation only, so position and scale have no effect and length is kept: at 90 degrees
// (1,0,0) becomes (0,1,0).
Vec3 Transform::TransformDirection(const Vec3& local) const {
    const float a = glm::radians(eulerZ());
    return {local.x * std::cos(a) - local.y * std::sin(a), local.x * std::sin(a) + local.y * std::cos(a), local.z};
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    MarkDirty();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    MarkDirty();
}
// With coinciding anchors the pivot point stays where it is and the rectangle shifts around it.
void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    MarkDirty();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    MarkDirty();
}
// Size is not part of this node's own matrix, but child rectangles take their anchor points from
// it, so the subtree must be invalidated.
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    MarkDirty();
}

// The share of the parent between the anchors plus sizeDelta_: in a 200x100 parent, full-stretch
// anchors with (-20,-10) give 180x90.
Vec2 RectTransform::size() const {
    const Transform* p = parent();
    if (!p || !p->IsRect()) return sizeDelta_;
    const Rect pr = static_cast<const RectTransform&>(*p).rect();
    return Vec2(pr.width, pr.height) * (anchorMax_ - anchorMin_) + sizeDelta_;
}

// Local coordinates with the pivot at the origin, so a 180-wide rectangle with pivot 0.5 starts at
// x = -90.
Rect RectTransform::rect() const {
    const Vec2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// offsetMin/offsetMax: the corners relative to the anchor corners. Changing
// one keeps the other corner where it is.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 oldMin = anchoredPosition_ - sizeDelta_ * pivot_;
    const Vec2 delta = v - oldMin;
    sizeDelta_ -= delta;
    // The pivot moves by the part of the change on its far side. With pivot 0.5, size 100 and
    // position 0, moving the minimum from -50 to -30 gives size 80 and position 10; the maximum
    // stays at 50.
    anchoredPosition_ += delta * (Vec2(1, 1) - pivot_);
    MarkDirty();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 oldMax = anchoredPosition_ + sizeDelta_ * (Vec2(1, 1) - pivot_);
    const Vec2 delta = v - oldMax;
    sizeDelta_ += delta;
    // Mirror case, weighted by the pivot itself: moving the maximum from 50 to 70 gives size 120
    // and position 10, with the minimum still at -50.
    anchoredPosition_ += delta * pivot_;
    MarkDirty();
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
            TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

// The axis-aligned box around the corners, so a 100x100 square turned by 45 degrees yields about
// 141x141.
Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    Vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
