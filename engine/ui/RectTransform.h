#pragma once
// The layout of a UI object, kept beside its Transform: anchors in the parent's rectangle, a
// pivot, a size and an anchored position. The Transform stays the one place the object is: the
// layout writes its local position (pivot = anchor reference point + anchored position), and a
// move made through the Transform (a tween) shows up as a new anchored position. Rectangles are
// cached and recomputed when the screen, the canvas or any rectangle above them changes: a change
// through these setters reaches the children's Transforms at once, a change of the screen or of
// the canvas's settings at the next layout (the start and end of every frame) or the next read.
// A rectangle whose Transform has not changed and whose parent's rectangle has not either is left
// as it is: the layout passes over it on a comparison of its Transform's version, and only
// rectangles that moved, were set, or whose parent's rectangle changed are brought up to date.
//
// Units are the canvas's: on a screen-space canvas world space is screen pixels (the canvas
// places and scales itself), on a world-space canvas one unit is one world unit times the
// objects' scale.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class UiSystem;

class RectTransform : public Component {
public:
    // The object's RectTransform, added if it has none.
    static RectTransform& Of(GameObject& obj);

    vec2 anchorMin() const { return anchorMin_; }
    vec2 anchorMax() const { return anchorMax_; }
    vec2 pivot() const { return pivot_; }
    // The size beyond what the anchors span: the whole size when both anchors are one point.
    vec2 sizeDelta() const { return sizeDelta_; }
    // Where the pivot is, from the point the anchors give it (interpolated by the pivot).
    vec2 anchoredPosition() const;
    // The lower-left and upper-right edges' offsets from their anchors.
    vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (vec2(1, 1) - pivot_); }

    void SetAnchorMin(vec2 a);
    void SetAnchorMax(vec2 a);
    void SetAnchors(vec2 min, vec2 max);
    // Keeps the anchored position: the rectangle moves around the pivot.
    void SetPivot(vec2 p);
    void SetSizeDelta(vec2 s);
    void SetAnchoredPosition(vec2 p);
    // Moves one edge pair and leaves the opposite edges where they are.
    void SetOffsetMin(vec2 offset);
    void SetOffsetMax(vec2 offset);

    // The rectangle in the object's own units, relative to its pivot.
    Rect rect() const;
    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<vec3, 4> GetWorldCorners() const;
    // The bounding rectangle on screen, in pixels; on a world-space canvas as the main camera sees
    // it (empty without one).
    Rect screenRect() const;
    // A screen point in the rectangle's own units; only on screen-space canvases, and nothing
    // while the object is flattened (a scale of 0).
    std::optional<vec2> ScreenToLocal(vec2 screen) const;
    bool ContainsScreenPoint(vec2 screen) const;

    // The root canvas this object is drawn on, or nullptr.
    Canvas* canvas() const;
    // Changes (to a never used value) whenever rect() changes.
    std::uint64_t revision() const;
    // Brings the rectangle and the Transform up to date; cheap when nothing changed.
    void Refresh() const;
    // A Canvas on this object or a RectTransform on its parent came or went: look them up again.
    void ComponentsChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;

    // After a change of size: the children's Transforms move at once, not at the next layout.
    void RefreshSubtree() const;
    void Changed();
    // The next layout brings this rectangle up to date even if its Transform did not move.
    void NeedsLayout() const;
    // A canvas's own rectangle follows the screen and the canvas's settings, which say nothing
    // when they change: the layout looks at it every pass.
    bool laidOutEveryPass() const { return ownCanvas_.get() != nullptr; }
    void RefreshAsScreen(const Canvas& canvas) const;
    void SetRect(const Rect& r) const;
    UiSystem& ui() const;

    vec2 anchorMin_{0.5f, 0.5f};
    vec2 anchorMax_{0.5f, 0.5f};
    vec2 pivot_{0.5f, 0.5f};
    vec2 sizeDelta_{100, 100};

    // The layout's cache. anchoredPosition_ is mutable because the Transform may have been moved
    // since the last look, and reading it back is part of bringing the layout up to date.
    mutable vec2 anchoredPosition_{0, 0};
    mutable Rect rect_{-50, -50, 100, 100};
    mutable vec2 anchorRef_{0, 0};
    mutable vec2 written_{0, 0};
    mutable bool placed_ = false;
    mutable bool settingsChanged_ = true;
    mutable Ref<Transform> seenParent_;
    mutable std::uint64_t seenParentRevision_ = 0;
    mutable std::uint64_t revision_ = 0;
    // What the last refresh found, so the next one can tell nothing has changed.
    mutable bool lookUp_ = true;
    mutable Ref<const RectTransform> parentRect_;
    mutable Ref<const Canvas> ownCanvas_;
    mutable std::uint64_t seenVersion_ = 0;
    mutable std::uint64_t laidOutIn_ = 0;  // the UiSystem's layout pass that last refreshed it
    mutable UiSystem* ui_ = nullptr;
    std::size_t layoutSlot_ = 0;  // where the UiSystem keeps it while enabled
};

}  // namespace engine
