// Geometry of the UI graphics: quads, 9-slices, tiles, fills and text blocks,
// built in the rectangle's local space and taken to world space by its matrix.
#include "engine/render/UiDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {


// Button feedback: a pressed button darkens, one that cannot be used fades.
Color StateTint(const GameObject& object) {
    // The order of the tests is the priority: a control that is not interactable takes the faded
    // tint even while pressed or hovered, and pressed wins over hovered. White leaves the
    // graphic's own colour unchanged when DrawGraphic multiplies the two.
    const Selectable* s = object.GetComponent<Selectable>();
    if (!s) return {1, 1, 1, 1};
    if (!s->IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (s->isPressed()) return {0.78f, 0.78f, 0.78f, 1};
    if (s->isHovered()) return {0.96f, 0.96f, 0.96f, 1};
    return {1, 1, 1, 1};
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Builds triangles in local space and sends them through the rectangle's matrix.
class Mesher {
public:
    Mesher(const glm::mat4& toWorld, Color color) : toWorld_(toWorld), color_(color) {}

    // Returns the index of the new vertex, which Triangle takes. The local point sits at z = 0,
    // and the transformed z is dropped, so the mesh is flat in world x and y.
    int Add(Vec2 local, Vec2 uv) {
        const glm::vec4 p = toWorld_ * glm::vec4(local.x, local.y, 0, 1);
        vertices_.push_back({{p.x, p.y}, uv, color_});
        return static_cast<int>(vertices_.size() - 1);
    }
    void Triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    // lo..hi in local space, uvLo..uvHi on the texture.
    void Quad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi) {
        // Corners run lower left, upper left, upper right, lower right, and the two triangles
        // share the diagonal from a to c.
        const int a = Add(lo, uvLo), b = Add({lo.x, hi.y}, {uvLo.x, uvHi.y}), c = Add(hi, uvHi), d = Add({hi.x, lo.y}, {uvHi.x, uvLo.y});
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    void Draw(RenderContext& context, const MaterialLook& look) const {
        if (!indices_.empty()) DrawWithLook(context, look, vertices_, indices_);
    }

private:
    // Held by reference: the matrix must outlive the mesher.
    const glm::mat4& toWorld_;
    Color color_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

// Shrinks one side to the ratio of `size` and centres the result. A 200 x 100 rectangle for a 50 x
// 50 sprite has ratio 2 against 1, so the width becomes 100 and x moves by 50. With a zero or
// negative side there is no ratio to keep, and the rectangle comes back as it was.
Rect FitAspect(Rect r, Vec2 size) {
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float want = size.x / size.y;
    if (r.width / r.height > want) {
        const float w = r.height * want;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        const float h = r.width / want;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
    return r;
}

void Sliced(Mesher& mesh, const Rect& r, Vec4 border, Vec2 spriteSize) {
    // Borders that do not fit shrink together, as the corners must not overlap.
    Vec4 b = border;
    // The sum is taken before either border changes, so both shrink by the same factor: 30 + 30
    // across a width of 40 become 20 and 20.
    if (const float across = b.x + b.z; across > r.width && across > 0) b.x *= r.width / across, b.z *= r.width / across;
    if (const float up = b.y + b.w; up > r.height && up > 0) b.y *= r.height / up, b.w *= r.height / up;
    const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
    // Texture cuts use the unshrunk border, so a squeezed corner still shows its whole piece of
    // the sprite. A border of 16 on a 64 pixel sprite cuts at 0.25.
    const float us[4] = {0, border.x / spriteSize.x, 1 - border.z / spriteSize.x, 1};
    const float vs[4] = {0, border.y / spriteSize.y, 1 - border.w / spriteSize.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j]) mesh.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
}

void Tiled(Mesher& mesh, const Rect& r, Vec2 tile) {
    // Rounding up counts the partial last tile: a width of 250 with tiles of 100 gives 3. The cap
    // of 64 per axis bounds the mesh at 4096 quads.
    const int nx = std::min(64, static_cast<int>(std::ceil(r.width / tile.x))), ny = std::min(64, static_cast<int>(std::ceil(r.height / tile.y)));
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const Vec2 lo{r.x + i * tile.x, r.y + j * tile.y};
            const Vec2 hi{std::min(lo.x + tile.x, r.x + r.width), std::min(lo.y + tile.y, r.y + r.height)};
            // A tile cut off by the rectangle's edge is cropped, not squeezed: the third tile in
            // that width of 250 is 50 wide and takes the texture from 0 to 0.5.
            mesh.Quad(lo, hi, {0, 0}, (hi - lo) / tile);
        }
}

// Builds a fan of triangles around the centre. Its rim has a point at the start angle, one at each
// rectangle corner the sweep passes and one at the end; without the corner points the triangles
// would cut straight across the corners.
void Radial(Mesher& mesh, const Rect& r, float amount, int origin, bool clockwise) {
    const Vec2 c = r.center(), half{r.width * 0.5f, r.height * 0.5f};
    auto uvOf = [&](Vec2 p) { return Vec2{(p.x - r.x) / r.width, (p.y - r.y) / r.height}; };
    auto edge = [&](float degrees) {
        const float a = glm::radians(degrees);
        const Vec2 d{std::cos(a), std::sin(a)};
        // Distance along the ray to whichever pair of sides it meets first. A ray parallel to a
        // pair never meets it, so a huge distance stands in and avoids dividing by zero.
        const float t = std::min(std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f, std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f);
        return c + d * t;
    };
    static constexpr float kStart[4] = {-90, 0, 90, 180};
    // Angles are in degrees, counter-clockwise from the right, so clockwise steps are subtracted.
    // An amount of 0.25 from origin 0, clockwise, sweeps 90 degrees from -90 to -180: the quarter
    // between bottom and left.
    const float start = kStart[std::clamp(origin, 0, 3)], sweep = amount * 360.0f, dir = clockwise ? -1.0f : 1.0f;
    std::vector<float> steps{0};
    const float cornerAngle = glm::degrees(std::atan2(half.y, half.x));
    for (float corner : {cornerAngle, 180 - cornerAngle, 180 + cornerAngle, 360 - cornerAngle}) {
        // How far into the sweep the corner comes, folded into 0 to 360; fmod keeps the sign,
        // hence the second round. In a square filled clockwise from the bottom, the corner at 225
        // gives -315, which becomes 45.
        const float along = std::fmod(std::fmod(dir * (corner - start), 360.0f) + 360.0f, 360.0f);
        if (along > 0 && along < sweep) steps.push_back(along);
    }
    steps.push_back(sweep);
    // The corners are listed by angle, not in the direction of the fill, and each triangle joins
    // neighbouring rim points.
    std::sort(steps.begin(), steps.end());
    const int centre = mesh.Add(c, uvOf(c));
    int previous = -1;
    for (float along : steps) {
        const Vec2 p = edge(start + dir * along);
        const int k = mesh.Add(p, uvOf(p));
        if (previous >= 0) mesh.Triangle(centre, previous, k);
        previous = k;
    }
}

void DrawImage(Renderer& renderer, const Image& image, const RectTransform& rt, Color color) {
    const MaterialLook look = ResolveLook(renderer, image.gameObject(), image.sprite);
    const Vec2 spriteSize = renderer.TextureSize(look.texture);
    Rect r = rt.rect();
    Mesher mesh(rt.LocalToWorld(), color);
    ImageType type = image.imageType;
    // The fallbacks to Simple come before the aspect test below, so an image that cannot be sliced
    // or tiled still honours preserveAspect. Tiled divides by the sprite size, so a zero size must
    // not reach it.
    if (type == ImageType::Sliced && (look.texture == 0 || renderer.TextureBorder(look.texture) == Vec4{0, 0, 0, 0})) type = ImageType::Simple;
    if (type == ImageType::Tiled && (spriteSize.x <= 0 || spriteSize.y <= 0)) type = ImageType::Simple;
    if ((type == ImageType::Simple || type == ImageType::Filled) && image.preserveAspect && look.texture) r = FitAspect(r, spriteSize);
    switch (type) {
        case ImageType::Simple: mesh.Quad(r.min(), r.max(), {0, 0}, {1, 1}); break;
        case ImageType::Sliced: Sliced(mesh, r, renderer.TextureBorder(look.texture), spriteSize); break;
        case ImageType::Tiled: Tiled(mesh, r, spriteSize); break;
        case ImageType::Filled: {
            const float amount = Clamp01(image.fillAmount);
            if (amount <= 0) return;
            const ImageFill* fill = image.GetComponent<ImageFill>();
            const FillMethod method = fill ? fill->method : FillMethod::Radial360;
            const int origin = fill ? fill->origin : 0;
            // A full image is one plain quad whatever the method, which also spares the radial fan
            // a sweep of 360 degrees.
            if (amount >= 1) {
                mesh.Quad(r.min(), r.max(), {0, 0}, {1, 1});
            } else if (method == FillMethod::Radial360) {
                Radial(mesh, r, amount, origin, fill ? fill->clockwise : true);
            } else {
                const int axis = method == FillMethod::Horizontal ? 0 : 1;
                Vec2 lo = r.min(), hi = r.max(), uvLo{0, 0}, uvHi{1, 1};
                const float length = (hi - lo)[axis];
                // The texture is cropped with the quad, so the picture is revealed rather than
                // squeezed. At 0.25 of a width of 200, origin 0 covers the first 50 units with u
                // from 0 to 0.25; another origin covers the last 50 with u from 0.75 to 1.
                if (origin == 0) {
                    hi[axis] = lo[axis] + length * amount;
                    uvHi[axis] = amount;
                } else {
                    lo[axis] = hi[axis] - length * amount;
                    uvLo[axis] = 1 - amount;
                }
                mesh.Quad(lo, hi, uvLo, uvHi);
            }
            break;
        }
    }
    mesh.Draw(renderer, look);
}

void DrawText(Renderer& renderer, const Text& text, const RectTransform& rt, Color color) {
    if (text.text.empty()) return;
    const glm::mat4& m = rt.LocalToWorld();
    // Output pixels per local unit: the text is rasterised at the size it appears.
    const float pixelScale = renderer.outputScale() * glm::length(Vec2(m[1][0], m[1][1]));
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // scales.
    if (!(pixelScale > 0) || !std::isfinite(pixelScale)) return;
    const Rect r = rt.rect();
    const Vec2 anchor = AnchorFraction(text.alignment);  // x: left to right, y: top to bottom
    const int pixels = static_cast<int>(std::lround(text.fontSize * pixelScale));
    const int wrap = std::max(1, static_cast<int>(std::lround(r.width * pixelScale)));
    const TextCache::Block* block = renderer.text().Get(text.text, pixels, wrap, anchor.x);
    Mesher mesh(m, color);
    // With no font the rectangle is filled with the placeholder look, so the text's place stays
    // visible; otherwise a missing block draws nothing.
    if (!block) {
        if (renderer.text().fontMissing()) {
            mesh.Quad(r.min(), r.max(), {0, 0}, {1, 1});
            mesh.Draw(renderer, MaterialLook{Renderer::kPlaceholder});
        }
        return;
    }
    // Back from output pixels to local units. At a scale of 2, a block 100 pixels wide is 50
    // units; centred in a width of 200 it starts 75 from the left. The vertical anchor counts from
    // the top, so it is subtracted from the upper edge.
    const float w = block->width / pixelScale, h = block->height / pixelScale;
    const float x0 = r.x + anchor.x * (r.width - w), top = r.y + r.height - anchor.y * (r.height - h);
    auto at = [&](float x, float y) {
        const glm::vec4 p = m * glm::vec4(x, y, 0, 1);
        return Vec2{p.x, p.y};
    };
    const std::array<Vertex, 4> quad{Vertex{at(x0, top - h), {0, 0}, color}, Vertex{at(x0, top), {0, 1}, color},
                                     Vertex{at(x0 + w, top), {1, 1}, color}, Vertex{at(x0 + w, top - h), {1, 0}, color}};
    renderer.DrawTextureQuad(block->texture, block->pixels, quad, true);
}

}  // namespace

void ImageFill::Reflect(TypeBuilder<ImageFill>& t) {
    t.Name("ImageFill")
        .Base<Component>()
        .Field("method", &ImageFill::method)
        .Field("origin", &ImageFill::origin)
        .Field("clockwise", &ImageFill::clockwise);
}

// Settles the final colour first, so a fully transparent graphic costs no mesh or text lookup,
// then picks the drawing by the graphic's concrete type. A type other than these three draws
// nothing.
void DrawGraphic(Renderer& renderer, const Graphic& graphic, float groupAlpha) {
    const RectTransform* rt = graphic.rectTransform();
    if (!rt) return;
    Color color = Multiply(graphic.color, StateTint(graphic.gameObject()));
    color.a *= groupAlpha;
    if (color.a <= 0) return;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        DrawImage(renderer, *image, *rt, color);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        Mesher mesh(rt->LocalToWorld(), color);
        const Rect r = rt->rect();
        mesh.Quad(r.min(), r.max(), {0, 0}, {1, 1});
        mesh.Draw(renderer, ResolveLook(renderer, raw->gameObject(), raw->texture));
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        DrawText(renderer, *text, *rt, color);
    }
}

}  // namespace engine
