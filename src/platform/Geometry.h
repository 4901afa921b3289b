/*
 * Plain value types for points, sizes, rectangles, colours and blend factors, with members that
 * are read and set directly. Geometry starts at zero and colours start as full white. Equality is
 * exact and member by member, so floats reached by different sums may compare unequal; in a nested
 * type such as Rect it runs down through the parts.
 */
#pragma once
#include <cstdint>

namespace platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const Vec3&) const = default;
};

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
    bool operator==(const Vec4&) const = default;
};

struct Size {
    float width = 0.0f;
    float height = 0.0f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMinY() const { return origin.y; }
    // Derived on each call, so it follows changes to origin or size: Rect(10, 20, 30, 40) has a
    // maximum x of 40 and a maximum y of 60.
    float getMaxX() const { return origin.x + size.width; }
    float getMaxY() const { return origin.y + size.height; }
    bool operator==(const Rect&) const = default;
};

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    bool operator==(const Color4F&) const = default;
};

// The GL constants the nodes carry. Headless nothing is sent to a GPU; they are kept so a
// test can read what a node would have asked for.
namespace gl {
constexpr unsigned ZERO = 0;
constexpr unsigned ONE = 1;
constexpr unsigned SRC_ALPHA = 0x0302;
constexpr unsigned ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr unsigned LINEAR = 0x2601;
constexpr unsigned NEAREST = 0x2600;
constexpr unsigned CLAMP_TO_EDGE = 0x812F;
constexpr unsigned REPEAT = 0x2901;
}  // namespace gl

struct BlendFunc {
    unsigned src = gl::ONE;
    unsigned dst = gl::ONE_MINUS_SRC_ALPHA;
    bool operator==(const BlendFunc&) const = default;
    // For colours already multiplied by their alpha: 0.5 at alpha 0.5 over 0.2 gives 0.5 + 0.2 *
    // 0.5 = 0.6.
    static constexpr BlendFunc alphaPremultiplied() { return {gl::ONE, gl::ONE_MINUS_SRC_ALPHA}; }
    // Keeps the background whole, so drawing can only brighten: 0.6 at alpha 0.5 over 0.3 gives
    // 0.3 + 0.3 = 0.6.
    static constexpr BlendFunc additive() { return {gl::SRC_ALPHA, gl::ONE}; }
};

}  // namespace platform
