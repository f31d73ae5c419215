#pragma once
// A line through points set by the game (the idle hub's guide arrow). Points are world positions,
// or positions in the object's own space when useWorldSpace is false.

#include <vector>

#include "engine/graphics/SceneList.h"
#include "engine/graphics/StrokeRenderer.h"

namespace engine {

class LineRenderer : public StrokeRenderer {
public:
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

    int positionCount() const { return int(positions_.size()); }
    // Keeps the first `count` points; new ones start at the origin.
    void SetPositionCount(int count);
    // Sets point `index`; logs an error when there is no such point.
    void SetPosition(int index, vec3 position);
    // Point `index` as set; the origin (and an error logged) when there is no such point.
    vec3 GetPosition(int index) const;
    void SetPositions(std::vector<vec3> positions) { positions_ = std::move(positions); }
    const std::vector<vec3>& positions() const { return positions_; }
    // Point `index` in world space, whichever space the points are kept in.
    vec3 GetWorldPosition(int index) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool CheckIndex(int index, const char* operation) const;

    std::vector<vec3> positions_;
    SceneListEntry<LineRenderer> listed_;
};

}  // namespace engine
