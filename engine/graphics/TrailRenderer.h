#pragma once
// A ribbon left behind a moving object (the hand's trail). After each LateUpdate the effects
// system records the object's world position when it has moved at least minVertexDistance since
// the last point, and drops points older than `time` seconds (scaled time). The ribbon runs from
// the object (start width and colour) back to its oldest point (end width and colour); the
// renderer joins the object's current position to the newest point.


#include "engine/core/RingBuffer.h"
#include "engine/graphics/SceneList.h"
#include "engine/graphics/StrokeRenderer.h"

namespace engine {

class TrailRenderer : public StrokeRenderer {
public:
    struct Point {
        vec3 position;
        double time;  // when it was recorded
    };

    float time = 5.0f;  // seconds a point lasts
    float minVertexDistance = 0.1f;
    // While false no new points are recorded; the old ones still fade away.
    bool emitting = true;

    // The recorded points, oldest first.
    const RingBuffer<Point>& points() const { return points_; }
    int positionCount() const { return int(points_.size()); }
    // 0 for a point recorded now, 1 for one about to be dropped: where it sits along the ribbon.
    float AgeFraction(const Point& p) const;
    void Clear() { points_.clear(); }

    // Drops old points and records the object's position (the effects system calls it).
    void Record();

    // A trail starts afresh each time its object becomes active, so it never streaks from where
    // the object was before.
    void OnEnable() override;
    void OnDisable() override;

private:
    double Now() const;

    RingBuffer<Point> points_;
    SceneListEntry<TrailRenderer> listed_;
};

}  // namespace engine
