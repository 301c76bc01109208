// Trail points: recorded in world units, dropped from the oldest end as they
// age, widened into one strip when drawn.
#include "engine/fx/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/FxSystem.h"

namespace engine {

namespace {
// Step advances a private clock, drops expired points and records new ones; Draw turns what is
// left into a tapering, fading strip and leaves the recorded points alone. Both measure age
// against clock_, so a trail that is not stepped does not age. Enabling registers the trail with
// the effects system, disabling takes it off, and both empty it.
enum Problem : std::uint32_t {
    kBadTime = 1u << 0,
    kBadIndex = 1u << 1,
    kNoSystem = 1u << 2,
};
constexpr float kMinTime = 0.01f;
constexpr float kStill = 1e-4f;  // world units: closer than this is the same place
}  // namespace

float TrailRenderer::Lifetime() const {
    // NaN fails the first comparison and infinity the second test, so Step and Draw get a finite,
    // positive lifetime to subtract and divide by.
    if (time >= kMinTime && std::isfinite(time)) return time;
    WarnOnce(kBadTime, "time must be at least " + std::to_string(kMinTime) + " s; using that");
    return kMinTime;
}

void TrailRenderer::Clear() {
    points_.clear();
    hasLastSeen_ = false;
}

Vec2 TrailRenderer::GetPosition(int index) const {
    if (index >= 0 && index < positionCount()) return points_[static_cast<size_t>(index)].position;
    WarnOnce(kBadIndex, "no point " + std::to_string(index) + " (it has " + std::to_string(positionCount()) + ")");
    return {0, 0};
}

void TrailRenderer::OnEnable() {
    if (FxSystem* fx = world().GetSystem<FxSystem>()) fx->Track(*this);
    else WarnOnce(kNoSystem, "is in a world without the effects system; it records no points");
    Clear();
}

void TrailRenderer::OnDisable() {
    if (FxSystem* fx = world().GetSystem<FxSystem>()) fx->Untrack(*this);
    Clear();
}

void TrailRenderer::Step(float dt) {
    if (!(dt > 0)) return;
    clock_ += dt;
    const double oldest = clock_ - Lifetime();
    // Points are stored in birth order, so one cut is enough: at clock 5 with a time of 1, a point
    // born at 4 goes and one born at 4.1 stays.
    const auto expired = std::find_if(points_.begin(), points_.end(), [&](const Point& p) { return p.bornAt > oldest; });
    points_.erase(points_.begin(), expired);
    const Vec2 here(transform().position());
    if (!emitting) {
        hasLastSeen_ = false;
        return;
    }
    // A resting object leaves no ribbon; one that sets off starts it where it was.
    if (points_.empty() && hasLastSeen_ && glm::length(here - lastSeen_) > kStill) points_.push_back({lastSeen_, clock_ - dt});
    // The first point comes from the line above, so an object at rest records none. The kStill
    // floor stops a zero minVertexDistance from stacking points on one spot.
    if (!points_.empty() && glm::length(here - points_.back().position) >= std::max(minVertexDistance, kStill))
        points_.push_back({here, clock_});
    lastSeen_ = here;
    hasLastSeen_ = true;
}

void TrailRenderer::Draw(RenderContext& context) {
    if (!isActiveAndEnabled() || points_.empty()) return;
    const float lifetime = Lifetime();
    const Vec2 here(transform().position());
    strip_.clear();
    auto add = [&](Vec2 position, double age) {
        // With a lifetime of 1 s and widths 20 to 0, a point aged 0.25 s is 15 wide, a half-width
        // of 7.5.
        const float f = std::clamp(static_cast<float>(age) / lifetime, 0.0f, 1.0f);
        const float width = startWidth + (endWidth - startWidth) * f;
        strip_.push_back({position, 0.5f * width, Color::Lerp(startColor, endColor, f), 0});
    };
    for (const Point& p : points_) add(p.position, clock_ - p.bornAt);
    // The stretch up to the object is added for this draw only and not recorded. The early return
    // on no points is what makes back() valid here.
    if (emitting && glm::length(here - points_.back().position) > kStill) add(here, 0);
    // u runs from the object (0) back to the oldest point (1).
    const float last = static_cast<float>(strip_.size() - 1);
    // Three points get 1, 0.5 and 0; the test keeps a lone point from dividing by zero.
    for (size_t i = 0; i < strip_.size(); ++i) strip_[i].u = last > 0 ? 1 - static_cast<float>(i) / last : 0;
    vertices_.clear();
    indices_.clear();
    AppendStrip(strip_, vertices_, indices_);
    if (!indices_.empty()) context.DrawTriangles(ResolveTexture(context), vertices_, indices_);
}

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
    using T = TrailRenderer;
    t.Name("TrailRenderer")
        .Base<EffectRenderer>()
        .Field("time", &T::time)
        .Field("startWidth", &T::startWidth)
        .Field("endWidth", &T::endWidth)
        .Field("startColor", &T::startColor)
        .Field("endColor", &T::endColor)
        .Field("minVertexDistance", &T::minVertexDistance)
        .Field("emitting", &T::emitting)
        .Op("Clear", &T::Clear);
}

}  // namespace engine
