// Position, rotation about z and scale of an object, local and world, plus the
// UI rectangle (anchors, pivot, anchored position, size) of a RectTransform.
#pragma once

#include <array>
#include <string_view>

#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    bool IsRect() const { return isRect_; }

    // Hierarchy, forwarded to the object.
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int index) const;  // null (and logged) when out of range
    Transform* Find(std::string_view relativePath) const;  // includes inactive children
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vec3 localPosition() const;
    void SetLocalPosition(const Vec3& p);
    Vec3 position() const;
    void SetPosition(const Vec3& p);

    // Rotation is about z, in degrees, as 2D games need.
    float localEulerZ() const { return localRotation_; }
    void SetLocalEulerZ(float degrees);
    float eulerZ() const;
    void SetEulerZ(float degrees);
    void Rotate(float degrees) { SetLocalEulerZ(localRotation_ + degrees); }

    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    const glm::mat4& LocalToWorld() const;

    // The owner's hierarchy changed: cached world matrices below are stale.
    void MarkDirty();

protected:
    void MakeRect() { isRect_ = true; }
    Vec2 AnchorReference() const;  // where anchoredPosition is measured from, in parent space
    friend class RectTransform;
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;

    GameObject& owner_;
    Vec3 localPosition_{0, 0, 0};  // for rects, only z is used; x and y derive from the anchors
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    bool isRect_ = false;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0}, sizeDelta_{100, 100};
    mutable glm::mat4 world_{1.0f};
    mutable bool dirty_ = true;
};

// A transform laid out inside its parent's rectangle. The anchored position is
// the stored truth; local x and y follow from it and the parent's size.
class RectTransform final : public Transform {
public:
    explicit RectTransform(GameObject& owner) : Transform(owner) { MakeRect(); }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);  // bottom-left corner relative to the anchors
    void SetOffsetMax(Vec2 v);  // top-right corner relative to the anchors

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vec2 size() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space.
    std::array<Vec3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners (ignores rotation's skew).
    Rect WorldRect() const;
};

}  // namespace engine
