// Small value types shared by the whole engine: vectors, sizes, rectangles,
// colours, 2D affine transforms and blend functions.
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Equality compares the floats exactly, with no tolerance, so two results reached by different
// arithmetic may count as different.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }
  float dot(const Vec2& o) const { return x * o.x + y * o.y; }
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
  // A zero vector gives a zero vector rather than a division by zero; (3, 4) has length 5 and
  // gives (0.6, 0.8).
  Vec2 normalized() const { float l = length(); return l > 0 ? Vec2(x / l, y / l) : Vec2(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Compared exactly as well. TextKey relies on this: a label box that differs by the smallest
// fraction gets its own texture.
struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
};

// The min and max getters take the size as non-negative. Min y is simply the smaller y: the top
// edge for sprite frames, which count from the top left, and the bottom edge where y points up.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidX() const { return origin.x + size.width * 0.5f; }
  float getMidY() const { return origin.y + size.height * 0.5f; }
  // All four edges belong to the rectangle, so one from 0 to 10 contains a point at 10. A point on
  // the border shared by two neighbours is inside both.
  bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  // Looks for a gap on either axis and negates the answer. Touching counts as meeting: spans 0 to
  // 10 and 10 to 20 intersect.
  bool intersectsRect(const Rect& r) const {
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

// Defaults to opaque white.
struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Gives an opaque colour type an alpha, as TransitionFade does for its cover.
  constexpr Color4B(Color3B c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const Color4B& o) const { return !(*this == o); }
};

// Row-major 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  // The defaults form the identity, so code can start from an empty Affine and set just what
  // differs, as TransitionFlipX does with a and tx.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Affine identity() { return {}; }
  static Affine translation(float x, float y) { Affine t; t.tx = x; t.ty = y; return t; }
  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (*this) after `o`: applying the result equals applying o first, then *this.
  Affine operator*(const Affine& o) const {
    Affine r;
    // These four are the product of the 2 x 2 parts; the translations do not enter into them.
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The offset of o passes through this transform's 2 x 2 part before its own offset is added.
    // Scaling by 2 after moving by 10 gives tx 20, so x 1 becomes 22; moving after scaling gives
    // tx 10, and x 1 becomes 12.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
  }
  Affine inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse, and the identity stands in for it
    // without any signal to the caller. TransitionFlipX reaches this case at its midpoint, where a
    // is 0.
    if (det == 0) return identity();
    float inv = 1.0f / det;
    Affine r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset is undone by sending its negative through the inverted 2 x 2 part. For a scale of
    // 2 with tx 20, a becomes 0.5 and tx becomes -10, so x 22 goes back to 1.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
  }
};

// Source and destination factors, as in the usual (src, dst) blend pairs.
enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstColor, OneMinusSrcColor, OneMinusDstColor };
// The result is the source times src plus the destination times dst. The default suits straight
// alpha, where colours have not yet been multiplied by their alpha.
struct BlendFunc {
  BlendFactor src = BlendFactor::SrcAlpha;
  BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
  bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  bool operator!=(const BlendFunc& o) const { return !(*this == o); }
  static constexpr BlendFunc alphaNonPremultiplied() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
  // The destination is kept whole, so drawing can brighten it but not darken it.
  static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
  // The source replaces the destination, whatever its alpha.
  static constexpr BlendFunc disable() { return {BlendFactor::One, BlendFactor::Zero}; }
  // Light that brightens what is below without burning it out: d + s (1 - d).
  static constexpr BlendFunc screen() { return {BlendFactor::OneMinusDstColor, BlendFactor::One}; }
};

}  // namespace engine
