#pragma once
// Small value types shared by the engine and the game: vectors in world units
// and colours with alpha, all floats as the scene data gives them.

#include <cmath>
#include <numbers>

namespace slime {

// Scene data gives turns in degrees; the transforms and the hit test must round them alike.
inline float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.f; }

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Color, Color) = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Red() { return {1, 0, 0, 1}; }
    static Color Rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
};

// An axis-aligned rectangle: x, y is the lower-left corner (y up), as world and
// canvas space both count.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    friend bool operator==(Rect, Rect) = default;
};

}  // namespace slime
