// Textures as a chain of halves (a picture drawn small is taken from the level
// nearest its size: 2x art stays smooth, and the software renderer copies
// pixels one to one), and the pixel copies between the formats in use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

// Half the size, each pixel the average of four weighted by their alpha.
SDL_Surface* Half(SDL_Surface* picture);
// The texture and its halves down to a few pixels (an ARGB8888 picture in);
// with `keep`, the levels' pixels stay too, for drawing them without SDL.
std::vector<SDL_Texture*> MakeLevels(SDL_Renderer* sdl, SDL_Surface* picture, std::vector<SDL_Surface*>* keep);
// Off screen (software renderer): an ARGB8888 texture and, in `pixels`, a picture over
// its own memory (freed before the texture, it frees nothing). Null on failure.
SDL_Texture* TextureWithPixels(SDL_Renderer* sdl, int width, int height, SDL_Surface*& pixels);
// The level to draw from at `texelsPerPixel` (of level 0), out of `count`.
int PickLevel(size_t count, float texelsPerPixel);
// Texels of level 0 a screen pixel crosses, for the first triangle with an area.
float TexelsPerPixel(const std::vector<SDL_Vertex>& vertices, std::span<const int> indices, int width, int height);

// An ARGB8888 picture of size x size pixels.
SDL_Surface* SquarePicture(const std::uint32_t* pixels, int size);
// RGBA bytes (top row first) into the rows of an ARGB8888 picture.
void CopyRgbaRows(const std::uint8_t* rgba, int width, int top, int count, SDL_Surface* out);
// The same with row y (top first) at topRow + y * stride: a picture stored bottom row first
// is read with its top row and a negative stride.
void CopyRgbaRows(const std::uint8_t* topRow, std::ptrdiff_t stride, int width, int top, int count, SDL_Surface* out);

}  // namespace engine
