// Line breaking, rasterising and caching of text blocks.
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/TextureLevels.h"

namespace engine {

namespace {

// Turns text blocks into white textures on a transparent ground and keeps them by text, size, wrap
// width, alignment and weight. Get looks up the key first; on a miss it opens the font through
// Font, breaks the lines, draws them into one surface and makes a texture from it. Each entry
// holds its texture and pixels as raw pointers that the cache frees itself. EndFrame advances the
// frame counter that lookups stamp on entries, and drops blocks left unused for long.
constexpr const char* kFontFiles[2] = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"};
constexpr const char* kSystemFonts = "/usr/share/fonts/truetype/dejavu";
constexpr std::uint64_t kKeepFrames = 240;
constexpr size_t kFreeCount = 64;  // below this many blocks nothing is dropped

// An empty string and a failed measurement both count as width 0.
int TextWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy breaking at spaces; a word wider than the line keeps a line of its own.
std::vector<std::string> BreakLines(TTF_Font* font, std::string_view text, int wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound includes text.size() so that a trailing newline yields a last empty line: "a\n"
    // gives "a" and "".
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (wrapWidth <= 0) {
            lines.emplace_back(paragraph);
        } else {
            std::string current;
            size_t p = 0;
            // An empty paragraph still makes one pass and so keeps its blank line. Doubled spaces
            // inside a line survive as empty words, while leading ones vanish because an empty
            // `current` is simply replaced.
            while (p <= paragraph.size()) {
                size_t space = paragraph.find(' ', p);
                if (space == std::string_view::npos) space = paragraph.size();
                const std::string word(paragraph.substr(p, space - p));
                std::string candidate = current.empty() ? word : current + " " + word;
                // The first word is taken without measuring, so an overlong word cannot loop or
                // leave an empty line before it. If "aa bb" fits and "aa bb cc" does not, the
                // lines are "aa bb" and "cc".
                if (current.empty() || TextWidth(font, candidate) <= wrapWidth) {
                    current = std::move(candidate);
                } else {
                    lines.push_back(std::move(current));
                    current = word;
                }
                p = space + 1;
            }
            lines.push_back(std::move(current));
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, bool sharedPixels) : renderer_(renderer), sharedPixels_(sharedPixels) {
    if (TTF_Init() != 0) Log::Error(std::string("Text cannot be drawn: ") + TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.block.pixels) SDL_FreeSurface(entry.block.pixels);
        if (entry.block.texture) SDL_DestroyTexture(entry.block.texture);
    }
    // Fonts must be closed before TTF_Quit, which shuts down the library they belong to.
    for (TTF_Font* f : fonts_)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

void TextCache::SetRoots(const AssetRoots& roots) {
    if (roots == roots_) return;
    roots_ = roots;
    for (int i = 0; i < 2; ++i) {
        if (fonts_[i]) TTF_CloseFont(fonts_[i]);
        fonts_[i] = nullptr;
        // Lets Font search again under the new roots, even for a file that was not found before.
        tried_[i] = false;
    }
}

TTF_Font* TextCache::Font(bool bold) {
    const int i = bold ? 1 : 0;
    // A failed attempt is remembered too, so a missing font costs one search and one log message,
    // not one for every text drawn.
    if (tried_[i]) return fonts_[i];
    tried_[i] = true;
    std::filesystem::path file = FindAssetFile(roots_, kFontFiles[i]);
    std::error_code ec;
    if (file.empty()) {
        const std::filesystem::path system = std::filesystem::path(kSystemFonts) / std::filesystem::path(kFontFiles[i]).filename();
        if (std::filesystem::is_regular_file(system, ec)) file = system;
    }
    // The size 32 is only a starting value; Get sets the real one before it measures or draws.
    if (!file.empty()) fonts_[i] = TTF_OpenFont(file.string().c_str(), 32);
    if (!fonts_[i]) {
        fontMissing_ = true;
        Log::Error(std::string("Font '") + kFontFiles[i] + "' not found or unreadable" +
                   (file.empty() ? std::string() : std::string(" (") + TTF_GetError() + ")") + "; text is drawn as placeholders");
    }
    return fonts_[i];
}

// The result points into the cache entry, so it must not be kept past an EndFrame that may drop
// that entry. Null means there is nothing to draw: empty text, a size of 0 or less, no font, or a
// block whose texture could not be made.
const TextCache::Block* TextCache::Get(std::string_view text, int pixelSize, int wrapWidth, float align, bool bold) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, 1000);
    std::string key(text);
    // "Hi" at size 24, wrap 300, align 0.5 and bold becomes "Hi", the separator, then 24:300:1b.
    // Negative wrap widths are folded into 0 because both mean no wrapping.
    key += '\x1f' + std::to_string(pixelSize) + ':' + std::to_string(std::max(0, wrapWidth)) + ':' +
           std::to_string(static_cast<int>(align * 2)) + (bold ? "b" : "r");
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame_;
        // A block that failed earlier is found here without a texture and returns null, so it is
        // not rasterised again on every draw.
        return it->second.block.texture ? &it->second.block : nullptr;
    }
    TTF_Font* font = Font(bold);
    if (!font) return nullptr;
    // The one font object serves every size, so this must come before BreakLines and the
    // measurements, which depend on it.
    TTF_SetFontSize(font, pixelSize);
    const std::vector<std::string> lines = BreakLines(font, text, wrapWidth);
    const int skip = TTF_FontLineSkip(font);
    std::vector<int> widths;
    // Starts at 1 so that a block holding only blank lines still gets a surface of valid size.
    int width = 1;
    for (const auto& line : lines) {
        widths.push_back(TextWidth(font, line));
        width = std::max(width, widths.back());
    }
    const int height = std::max(1, skip * static_cast<int>(lines.size()));
    Entry entry;
    entry.lastUsed = frame_;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (block) {
        // Transparent white rather than transparent black, so linear scaling does not mix dark
        // colour into the glyph edges.
        SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].empty()) continue;
            SDL_Surface* line = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
            if (!line) continue;
            // Copies the line's pixels with their alpha as they are; blending would mix them with
            // the ground instead.
            SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
            // Alignment shares out the spare width: in a block 200 wide, a line of 120 at align
            // 0.5 starts at 40.
            SDL_Rect at{static_cast<int>(std::lround(align * (width - widths[i]))), static_cast<int>(i) * skip, line->w, line->h};
            SDL_BlitSurface(line, nullptr, block, &at);
            SDL_FreeSurface(line);
        }
        if (sharedPixels_) {
            // Off screen: the picture drawn from is the texture's own memory, held once.
            entry.block.texture = TextureWithPixels(renderer_, width, height, entry.block.pixels);
            if (entry.block.texture)
                for (int y = 0; y < height; ++y)
                    std::copy_n(static_cast<const Uint8*>(block->pixels) + static_cast<size_t>(y) * block->pitch, width * 4,
                                static_cast<Uint8*>(entry.block.pixels->pixels) + static_cast<size_t>(y) * entry.block.pixels->pitch);
            SDL_FreeSurface(block);
        } else {
            entry.block.texture = SDL_CreateTextureFromSurface(renderer_, block);
            // The surface stays with the entry when the texture exists, and is freed here
            // otherwise.
            if (entry.block.texture) entry.block.pixels = block;
            else SDL_FreeSurface(block);
        }
    }
    if (entry.block.texture) {
        SDL_SetTextureBlendMode(entry.block.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.block.texture, SDL_ScaleModeLinear);
        entry.block.width = width;
        entry.block.height = height;
    }
    // Stored even when no texture was made, which is how a failure is remembered. The map's copy
    // takes over the raw pointers.
    auto [it, added] = entries_.emplace(std::move(key), entry);
    return it->second.block.texture ? &it->second.block : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    // Small caches are left alone, however old their blocks are.
    if (entries_.size() < kFreeCount) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A block last used at frame 10 is still kept when the counter reads 250 and goes at 251.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.block.pixels) SDL_FreeSurface(it->second.block.pixels);
            if (it->second.block.texture) SDL_DestroyTexture(it->second.block.texture);
            it = entries_.erase(it);
            ++changes_;
        } else {
            ++it;
        }
    }
}

}  // namespace engine
