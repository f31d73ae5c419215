#pragma once
// A coarse depth picture of the frame, drawn on the CPU from cheap versions of the meshes nearest
// first, to leave out meshes the nearer ones hide: a long row of overlapping layered meshes hides
// most of its members' undersides and inner layers, and a software rasteriser pays for every
// triangle it is given, seen or not. Pure: no GL here.

#include <vector>

#include "engine/core/Math.h"
#include "render/MeshBuilder.h"

namespace render {

class OcclusionBuffer {
public:
    // Starts a frame of `columns` x `rows` cells, all empty (nothing drawn yet).
    void Reset(int columns, int rows);

    // Whether `shape`, placed by `modelViewProjection`, shows in front of what was drawn so far at
    // any cell it covers; a shape covering only a few cells' centres, or reaching behind the camera,
    // is counted as showing, for the buffer cannot tell. With `occludes`, its front faces are drawn
    // into the buffer as they are tested, and then hide what comes after them.
    bool Test(const MeshData& shape, const glm::mat4& modelViewProjection, bool occludes);

    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    struct ScreenVertex {
        float x, y;      // in cells, y up as in GL's window space
        float inverseW;  // 1 / view depth: affine across a triangle on screen, larger nearer
    };

    bool Triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c, bool occludes,
                  int& coveredCells);

    int columns_ = 0, rows_ = 0;
    std::vector<float> nearest_;  // per cell, the inverse depth of the nearest surface drawn; 0: none
    std::vector<ScreenVertex> projected_;
};

}  // namespace render
