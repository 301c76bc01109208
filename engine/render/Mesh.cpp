// Drawing a code-built mesh through its object's transform.
#include "engine/render/Mesh.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) { t.Name("MeshFilter").Base<Component>(); }

int MeshRenderer::SortingLayer() const { return SortingLayerOf(*this, sortingLayerName, warnedLayer_); }

void MeshRenderer::Draw(RenderContext& context) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) {
        // The flag is never cleared, so each renderer warns once at most, however many frames it
        // is drawn without a filter.
        if (!warnedMesh_) Log::Warning("MeshRenderer on '" + gameObject().Path() + "' has no MeshFilter; nothing is drawn");
        warnedMesh_ = true;
        return;
    }
    const Mesh& mesh = filter->mesh;
    if (mesh.vertices.empty() || mesh.triangles.empty()) return;
    const glm::mat4& m = transform().LocalToWorld();
    // The buffer is a member, so its memory is reused from one draw to the next.
    vertices_.resize(mesh.vertices.size());
    // An array whose length differs from the vertex count is ignored as a whole: 4 vertices with 3
    // colours are all drawn in the renderer's own colour.
    const bool hasUv = mesh.uv.size() == mesh.vertices.size(), hasColors = mesh.colors.size() == mesh.vertices.size();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        // The w of 1 lets the matrix's translation apply; the resulting z is dropped, as Vertex
        // positions are 2D.
        const glm::vec4 p = m * glm::vec4(mesh.vertices[i], 1);
        Color c = color;
        if (hasColors) c = {c.r * mesh.colors[i].r, c.g * mesh.colors[i].g, c.b * mesh.colors[i].b, c.a * mesh.colors[i].a};
        vertices_[i] = {{p.x, p.y}, hasUv ? mesh.uv[i] : Vec2{0, 0}, c};
    }
    // Integer division drops an incomplete last triangle: 8 indices give 8 / 3 * 3 = 6, and 2 give
    // 0.
    const size_t whole = mesh.triangles.size() / 3 * 3;
    DrawWithLook(context, ResolveLook(context, gameObject(), texture), vertices_,
                 std::span<const int>(mesh.triangles.data(), whole));
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Name("MeshRenderer")
        .Base<Component>()
        .Field("texture", &MeshRenderer::texture)
        .Field("color", &MeshRenderer::color)
        .Field("sortingLayerName", &MeshRenderer::sortingLayerName)
        .Field("sortingOrder", &MeshRenderer::sortingOrder);
}

}  // namespace engine
