// SDL's software renderer maps textures onto triangles only roughly (the last
// texel row and column shrink to an edge), but copies rectangles exactly. So on
// that renderer, two triangles that make an upright rectangle in one colour
// with an upright texture mapping are drawn as one rectangle copy.
#include <cmath>
#include <cstring>

#include "engine/sdl/sdl_backend.h"

namespace engine {
namespace {

struct Corners {
  int tl = -1, tr = -1, bl = -1, br = -1;  // vertex indices
  float left = 0, right = 0, top = 0, bottom = 0;
};

bool sameColour(const Color4B& a, const Color4B& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool validTriangle(const int* t, int vertexCount) {
  for (int i = 0; i < 3; ++i) {
    if (t[i] < 0 || t[i] >= vertexCount) return false;
  }
  return t[0] != t[1] && t[1] != t[2] && t[0] != t[2];
}

// The four distinct corners of the pair, in the order first seen; false when there are not four.
bool distinctCorners(const int* six, int out[4]) {
  int n = 0;
  for (int i = 0; i < 6; ++i) {
    bool seen = false;
    for (int j = 0; j < n; ++j) seen = seen || out[j] == six[i];
    if (seen) continue;
    if (n == 4) return false;
    out[n++] = six[i];
  }
  return n == 4;
}

bool placeCorners(const Vertex* v, const int ids[4], Corners& c) {
  c.left = c.right = v[ids[0]].x;
  c.top = c.bottom = v[ids[0]].y;
  for (int i = 1; i < 4; ++i) {
    c.left = std::fmin(c.left, v[ids[i]].x);
    c.right = std::fmax(c.right, v[ids[i]].x);
    c.top = std::fmin(c.top, v[ids[i]].y);
    c.bottom = std::fmax(c.bottom, v[ids[i]].y);
  }
  if (!(c.left < c.right && c.top < c.bottom)) return false;
  for (int i = 0; i < 4; ++i) {
    const Vertex& p = v[ids[i]];
    bool atLeft = p.x == c.left, atTop = p.y == c.top;
    if (!atLeft && p.x != c.right) return false;
    if (!atTop && p.y != c.bottom) return false;
    int& slot = atTop ? (atLeft ? c.tl : c.tr) : (atLeft ? c.bl : c.br);
    if (slot != -1) return false;
    slot = ids[i];
  }
  return true;
}

// The triangles must meet along a diagonal; sharing a side, they would overlap.
bool shareADiagonal(const int* six, const Corners& c) {
  auto inBoth = [six](int id) {
    bool first = six[0] == id || six[1] == id || six[2] == id;
    bool second = six[3] == id || six[4] == id || six[5] == id;
    return first && second;
  };
  return (inBoth(c.tl) && inBoth(c.br)) || (inBoth(c.tr) && inBoth(c.bl));
}

bool inUnitRange(float f) { return f >= 0.0f && f <= 1.0f; }

// u must follow x alone and v follow y alone, as a plain or mirrored copy does.
bool uprightSource(const Vertex* v, const Corners& c, int texWidth, int texHeight, UprightQuad& q) {
  float uLeft = v[c.tl].u, uRight = v[c.tr].u, vTop = v[c.tl].v, vBottom = v[c.bl].v;
  if (v[c.bl].u != uLeft || v[c.br].u != uRight || v[c.tr].v != vTop || v[c.br].v != vBottom) return false;
  if (!inUnitRange(uLeft) || !inUnitRange(uRight) || !inUnitRange(vTop) || !inUnitRange(vBottom)) return false;
  int x0 = static_cast<int>(std::lround(std::fmin(uLeft, uRight) * texWidth));
  int x1 = static_cast<int>(std::lround(std::fmax(uLeft, uRight) * texWidth));
  int y0 = static_cast<int>(std::lround(std::fmin(vTop, vBottom) * texHeight));
  int y1 = static_cast<int>(std::lround(std::fmax(vTop, vBottom) * texHeight));
  if (x1 <= x0 || y1 <= y0) return false;
  q.src = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  int flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);
  q.flip = static_cast<SDL_RendererFlip>(flip);
  return true;
}

// Whole pixels, rounding both edges, so that quads sharing an edge neither overlap nor gap.
SDL_FRect roundedTarget(const Corners& c) {
  float x0 = std::round(c.left), x1 = std::round(c.right), y0 = std::round(c.top), y1 = std::round(c.bottom);
  return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool findUprightQuad(const Vertex* vertices, int vertexCount, const int* six, const TextureSize* texture,
                     UprightQuad& out) {
  int ids[4];
  Corners c;
  if (!validTriangle(six, vertexCount) || !validTriangle(six + 3, vertexCount)) return false;
  if (!distinctCorners(six, ids) || !placeCorners(vertices, ids, c) || !shareADiagonal(six, c)) return false;
  const Color4B& colour = vertices[ids[0]].color;
  for (int i = 1; i < 4; ++i) {
    if (!sameColour(vertices[ids[i]].color, colour)) return false;
  }
  out = UprightQuad{};
  if (texture && !uprightSource(vertices, c, texture->width, texture->height, out)) return false;
  out.dst = roundedTarget(c);
  out.color = colour;
  return true;
}

}  // namespace engine
