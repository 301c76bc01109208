// The canvas seams over the renderer's dynamic textures and the physics picks.
#include "game/painting/CanvasDisplay.h"

#include <cmath>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/DynamicTexture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Graphic.h"
#include "game/painting/Daubwork.h"

namespace daubwork {

using engine::GameObject;
using engine::Log;
using engine::Vec2;
using engine::Vec3;

namespace {

// Paint reaches the screen through CanvasTextureDisplay: ShowTexture pairs a canvas texture with a
// dynamic texture and puts that one's name into a raw image or material, and UploadRows later
// marks the changed rows. A texture must therefore be shown before its rows are reported. Pointer
// rays go through PhysicsCanvasRaycaster, where Classify sorts each physics result into miss,
// other collider or canvas. BuildCanvasQuad supplies the mesh and the collider that a canvas hit
// requires, and AddCanvasSeams installs both systems in a world.
engine::DynamicTexture::Filter FilterOf(FilterMode mode) {
    return mode == FilterMode::Point ? engine::DynamicTexture::Filter::Point : engine::DynamicTexture::Filter::Bilinear;
}

}  // namespace

// --- display ----------------------------------------------------------------------------------

CanvasTextureDisplay::CanvasTextureDisplay() = default;
// Defined here, where DynamicTexture is a complete type; the header only declares it, and the
// unique_ptr in Entry could not delete it there.
CanvasTextureDisplay::~CanvasTextureDisplay() = default;

CanvasTextureDisplay::Entry* CanvasTextureDisplay::Live(const PaintTexture& texture) {
    auto it = entries_.find(&texture);
    if (it == entries_.end()) return nullptr;
    // A texture freed and another made at the same address is not the one shown.
    const TextureHandle source = it->second.source.lock();
    // For a freed source the lock yields null, which never equals the address asked for, so a
    // leftover entry counts as not shown.
    return source.get() == &texture ? &it->second : nullptr;
}

// Erasing an entry destroys its dynamic texture too. This runs only on showing, uploading and
// scene changes, so TextureCount may include dead entries in between.
void CanvasTextureDisplay::DropExpired() {
    std::erase_if(entries_, [](const auto& e) { return e.second.source.expired(); });
}

void CanvasTextureDisplay::SceneChanged(engine::World&) { DropExpired(); }

engine::DynamicTexture* CanvasTextureDisplay::Find(const PaintTexture& texture) const {
    // The cast only lets this const method share Live, which looks up and changes nothing.
    auto* self = const_cast<CanvasTextureDisplay*>(this);
    Entry* e = self->Live(texture);
    return e ? e->shown.get() : nullptr;
}

void CanvasTextureDisplay::ShowTexture(GameObject* where, std::string_view slot, const TextureHandle& texture) {
    if (!texture) return;
    if (!where) {
        Log::Warning("Canvas display: no object to show '" + texture->name + "' on");
        return;
    }
    if (texture->width <= 0 || texture->height <= 0) {
        Log::Warning("Canvas display: '" + texture->name + "' has no pixels to show on '" + where->Path() + "'");
        return;
    }
    DropExpired();
    Entry* entry = Live(*texture);
    // The size is fixed when the dynamic texture is built, so a resized canvas texture needs a new
    // one; otherwise the existing one is kept.
    if (!entry || entry->shown->width() != texture->width || entry->shown->height() != texture->height) {
        Entry& fresh = entries_[texture.get()];
        fresh.source = texture;
        // The renderer reads the rows from the canvas texture itself: no third copy.
        fresh.shown = std::make_unique<engine::DynamicTexture>(
            texture->width, texture->height, [source = std::weak_ptr<PaintTexture>(texture)]() -> std::span<const std::uint8_t> {
                const TextureHandle held = source.lock();  // another owner holds it while it lives
                // An empty span tells the reader's caller that there are no pixels to take.
                if (!held || !held->Valid()) return {};
                return held->pixels;
            });
        entry = &fresh;
    }
    // Set on every call, so a changed filter mode reaches a texture that is already shown.
    entry->shown->filter = FilterOf(texture->filterMode);
    const std::string& name = entry->shown->name();

    // Raw image slots need the component to exist already, unlike material slots, which add one.
    // When it is missing the entry made above stays, so later UploadRows calls still find the
    // texture.
    if (slot == "RawImage" || slot == "MaskImage") {
        auto* raw = where->GetComponent<engine::RawImage>();
        if (!raw) {
            Log::Warning("Canvas display: '" + where->Path() + "' has no raw image to show the " +
                         (slot == "MaskImage" ? "mask" : "canvas") + " on");
            return;
        }
        raw->texture = name;
        return;
    }
    auto* material = where->GetComponent<engine::Material>();
    if (!material) material = where->AddComponent<engine::Material>();
    if (!material) return;
    material->SetTexture(slot == "_MaskTex" ? "_BumpMap" : slot, name);
}

void CanvasTextureDisplay::UploadRows(const PaintTexture& texture, int firstRow, int rowCount) {
    DropExpired();
    Entry* entry = Live(texture);
    if (!entry) {
        Log::Warning("Canvas display: rows of '" + texture.name + "', which is not shown, are ignored");
        return;
    }
    if (rowCount <= 0) return;
    if (!texture.Valid()) {
        Log::Warning("Canvas display: '" + texture.name + "' does not hold its " + std::to_string(texture.width) + " x " +
                     std::to_string(texture.height) + " pixels; the rows are ignored");
        return;
    }
    entry->shown->filter = FilterOf(texture.filterMode);
    // Only the row range is passed on; the bytes come through the reader set up in ShowTexture.
    entry->shown->MarkRows(firstRow, rowCount);
}

// --- ray caster -------------------------------------------------------------------------------

namespace {

CanvasRayHit Classify(const Daubwork& canvas, const engine::RaycastHit2D& hit) {
    if (!hit) return {};
    // Another kind of collider on the canvas object itself also counts as OtherCollider, since
    // only a CanvasQuadCollider hit is accepted for its texture coordinate.
    if (hit.gameObject() != &canvas.gameObject() || !dynamic_cast<engine::CanvasQuadCollider*>(hit.collider))
        return {RayHitKind::OtherCollider, {0, 0}};
    return {RayHitKind::Canvas, hit.textureCoord};
}

}  // namespace

CanvasRayHit PhysicsCanvasRaycaster::CastFromScreen(const Daubwork& canvas, Vec2 screenPoint) {
    // The direction has no x or y part, so CastFromWorld always answers this with a pick at the
    // point.
    return CastFromWorld(canvas, Vec3(engine::ScreenToWorld(world_, screenPoint), 0), {0, 0, 1});
}

CanvasRayHit PhysicsCanvasRaycaster::CastFromWorld(const Daubwork& canvas, Vec3 origin, Vec3 direction) {
    auto* physics = world_.GetSystem<engine::PhysicsSystem>();
    if (!physics) {
        if (!warnedNoPhysics_) Log::Warning("Canvas ray caster: the world has no physics; nothing is hit");
        // Remembered so that repeated casts log the missing physics only once.
        warnedNoPhysics_ = true;
        return {};
    }
    // The physics is two-dimensional, so depth is dropped: a direction of (1, 0, 5) is cast as (1,
    // 0).
    const Vec2 across(direction);
    // Along the view (into or out of the screen) a ray meets what is drawn at its point.
    if (std::fabs(across.x) < 1e-6f && std::fabs(across.y) < 1e-6f)
        return Classify(canvas, physics->Pick(Vec2(origin), canvas.paintLayerMask));
    return Classify(canvas, physics->Raycast(Vec2(origin), across, engine::PhysicsSystem::kUnlimited, canvas.paintLayerMask));
}

// --- quad and wiring --------------------------------------------------------------------------

bool BuildCanvasQuad(GameObject& canvas, Vec2 size) {
    // A size of (4, 2) gives the corners (-2, -1) and (2, 1) around the object's origin.
    Vec2 lo = -size * 0.5f, hi = size * 0.5f;
    if (size == Vec2(0, 0)) {
        const engine::RectTransform* rect = canvas.rectTransform();
        if (!rect) {
            Log::Warning("Canvas quad: '" + canvas.Path() + "' has neither a size nor a UI rectangle");
            return false;
        }
        const engine::Rect r = rect->rect();
        lo = r.min();
        hi = r.max();
    }
    // Written as a negated test so that NaN corners are refused along with empty or negative
    // sizes. No component has been added yet, so a refusal leaves the object as it was.
    if (!(hi.x > lo.x && hi.y > lo.y)) {
        Log::Warning("Canvas quad: '" + canvas.Path() + "' has no area to paint on");
        return false;
    }
    auto* filter = canvas.GetComponent<engine::MeshFilter>();
    if (!filter) filter = canvas.AddComponent<engine::MeshFilter>();
    if (!canvas.GetComponent<engine::MeshRenderer>()) canvas.AddComponent<engine::MeshRenderer>();
    auto* collider = canvas.GetComponent<engine::CanvasQuadCollider>();
    if (!collider) collider = canvas.AddComponent<engine::CanvasQuadCollider>();
    if (!filter || !collider) return false;
    engine::Mesh& mesh = filter->mesh;
    mesh.Clear();
    // Corner order, texture coordinates and triangles match QuadPointToTextureCoord, so both ways
    // of mapping a pointer agree; change them together.
    mesh.vertices = {{lo.x, lo.y, 0}, {lo.x, hi.y, 0}, {hi.x, hi.y, 0}, {hi.x, lo.y, 0}};
    mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    // A UI rectangle need not be centred on its object: corners (0, 0) and (4, 2) give the offset
    // (2, 1) and the size (4, 2), which keeps the collider exactly over the mesh.
    collider->SetOffset((lo + hi) * 0.5f);
    collider->SetSize(hi - lo);
    return true;
}

void AddCanvasSeams(engine::World& world) {
    // Each system is added only when absent, so a repeated call keeps the existing display and its
    // entries.
    if (!world.GetSystem<CanvasTextureDisplay>()) world.AddSystem(std::make_unique<CanvasTextureDisplay>());
    if (!world.GetSystem<PhysicsCanvasRaycaster>()) world.AddSystem(std::make_unique<PhysicsCanvasRaycaster>(world));
}

}  // namespace daubwork
