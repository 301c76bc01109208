// Fixture of the effects tests: the core test world plus the effect types and
// system, a render context that keeps every batch it is given, and helpers to
// build emitters whose settings are in place before they first play.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/fx/Fx.h"

namespace engine::test {

class RecordingContext final : public RenderContext {
public:
    struct Batch {
        TextureId texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    std::vector<std::string> requested;

    TextureId Texture(std::string_view assetPath) override {
        requested.emplace_back(assetPath);
        auto [it, added] = ids_.try_emplace(std::string(assetPath), static_cast<int>(ids_.size()) + 1);
        return it->second;
    }
    Vec2 TextureSize(TextureId) const override { return {64, 64}; }
    void DrawQuad(TextureId texture, const std::array<Vertex, 4>& corners) override {
        batches.push_back({texture, {corners.begin(), corners.end()}, {0, 1, 2, 0, 2, 3}});
    }
    void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
        batches.push_back({texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }

    // Every index names a vertex of its batch and makes whole triangles.
    bool IndicesValid() const {
        for (const Batch& b : batches) {
            if (b.indices.size() % 3 != 0) return false;
            for (int i : b.indices)
                if (i < 0 || i >= static_cast<int>(b.vertices.size())) return false;
        }
        return true;
    }

private:
    std::map<std::string, TextureId, std::less<>> ids_;
};

// A textured particle's quad (corners bottom-left, top-left, top-right, bottom-right).
struct Quad {
    std::array<Vertex, 4> corners;
    Vec2 Centre() const { return (corners[0].position + corners[2].position) * 0.5f; }
    float Side() const { return glm::length(corners[1].position - corners[0].position); }
    Color color() const { return corners[0].color; }
};

class FxWorld : public TestWorld {
public:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterFxTypes(types_);
        world().AddSystem(MakeFxSystem());
    }

    // An emitter that plays at once, from one point, with nothing moving unless `set` says so.
    ParticleSystem* Emitter(const std::string& name, const std::function<void(ParticleSystem&)>& set = {},
                            GameObject* parent = nullptr) {
        GameObject* o = world().CreateObject(name, parent);
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->startSpeed = 0;
        ps->startLifetime = 100;
        ps->shape = EmitterShape::Edge;
        ps->shapeRadius = 0;
        ps->texture = "fx/spark.png";
        if (set) set(*ps);
        o->SetActive(true);
        return ps;
    }

    // What one renderer draws now.
    RecordingContext Drawn(Renderable& r) {
        RecordingContext context;
        r.Draw(context);
        EXPECT_TRUE(context.IndicesValid());
        return context;
    }
    std::vector<Quad> Quads(Renderable& r) {
        RecordingContext context = Drawn(r);
        std::vector<Quad> out;
        for (const auto& b : context.batches) {
            EXPECT_EQ(b.vertices.size() % 4, 0u);
            for (size_t i = 0; i + 3 < b.vertices.size(); i += 4)
                out.push_back({{b.vertices[i], b.vertices[i + 1], b.vertices[i + 2], b.vertices[i + 3]}});
        }
        return out;
    }

    void Seconds(float s) { Tick(static_cast<int>(std::lround(s / kFrame))); }

    static int Warnings(std::string_view containing) {
        int n = 0;
        for (const auto& line : Log::Lines())
            if (line.level == LogLevel::Warning && line.text.find(containing) != std::string::npos) ++n;
        return n;
    }
};

inline bool Near(const Color& a, const Color& b, float tolerance = 1e-3f) {
    return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance && std::fabs(a.b - b.b) < tolerance &&
           std::fabs(a.a - b.a) < tolerance;
}
inline std::string Show(const Color& c) { return FormatColor(c); }
inline std::string Show(Vec2 v) { return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")"; }

}  // namespace engine::test
