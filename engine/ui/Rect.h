/*
 * Stores a corner and a size and derives the edges and the centre from them.
 */
#pragma once
// An axis-aligned rectangle: its lower-left corner and its size.

#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    vec2 min() const { return {x, y}; }
    vec2 max() const { return {x + width, y + height}; }
    vec2 size() const { return {width, height}; }
    vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included.
    bool Contains(vec2 p) const { return p.x >= x && p.y >= y && p.x <= xMax() && p.y <= yMax(); }

    // lo must not exceed hi on either axis, or the size turns negative and Contains finds no point
    // inside. Corners (1, 2) and (4, 6) give a width of 3 and a height of 4.
    static Rect MinMax(vec2 lo, vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
