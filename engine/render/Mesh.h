// Meshes built in code: MeshFilter holds the vertices, texture coordinates and
// triangles; MeshRenderer on the same object draws them through the
// object's transform with a texture (its own, or the material's "_MainTex").
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

namespace engine {

struct Mesh {
    std::vector<Vec3> vertices;  // local space
    std::vector<Vec2> uv;        // one a vertex, or none (all 0)
    std::vector<Color> colors;   // one a vertex, or none (white)
    std::vector<int> triangles;  // three indices a triangle
    void Clear() { *this = Mesh{}; }
};

class MeshFilter : public Component {
public:
    Mesh mesh;  // not scene data: made by code
    static void Reflect(TypeBuilder<MeshFilter>& t);
};

class MeshRenderer : public Component, public Renderable {
public:
    std::string texture;  // asset path or dynamic texture name
    Color color;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Draw(RenderContext& context) override;
    int SortingLayer() const override;
    int SortingOrder() const override { return sortingOrder; }

    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    std::vector<Vertex> vertices_;
    mutable bool warnedLayer_ = false;
    bool warnedMesh_ = false;
};

}  // namespace engine
