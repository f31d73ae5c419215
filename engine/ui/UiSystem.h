#pragma once
// Lays out the canvases and turns the pointer into presses, drags and clicks on UI controls.
// Canvases, buttons and rectangles join it while enabled, so nothing here looks through every
// object: buttons are found by name, the canvases' order is kept until it changes, and a layout
// looks at each enabled rectangle once.
// Hit testing goes topmost first: screen-space canvases by sorting order, then hierarchy order,
// and within a canvas later in the hierarchy is on top. Only raycast targets on active objects
// catch the pointer; the press goes to the first enabled control on the caught graphic's object
// or above it, and a graphic with no control there blocks whatever lies beneath.
// A click is a release over the control the pointer went down on. World-space canvases are
// laid out and drawn, but not hit-tested.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class RectTransform;
class InputSystem;
class Selectable;
class Transform;

class UiSystem : public System {
public:
    explicit UiSystem(World& world);

    // Root canvases in drawing order: the last is on top.
    const std::vector<Canvas*>& SortedCanvases() const;
    // Fills `out` (emptied first) with the enabled graphics of a canvas's tree on active objects,
    // in drawing order; a caller drawing every frame keeps the vector and so its capacity.
    void GraphicsOf(Canvas& canvas, std::vector<Graphic*>& out) const;
    // The raycast targets under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(vec2 screen) const;
    // Some raycast target is under the screen point.
    bool IsPointerOverUi(vec2 screen) const;
    // The control a press at this point goes to, or nullptr (nothing there, or blocked).
    Selectable* HandlerAt(vec2 screen) const;

    // The enabled Button on a running object with this name (the first to be enabled), found
    // through an index of names kept as buttons are enabled and disabled.
    Button* FindButton(const std::string& name) const;
    // Of the enabled buttons with this name, the first that a tap at its centre would reach
    // (nothing covers it); nullptr if every one is covered or there is none.
    Button* ReachableButton(const std::string& name) const;
    // A tap at the centre of the button's rectangle goes to the button.
    bool Reaches(const Button& button) const;
    // Taps that button as a finger would: clicks the first reachable one with this name; false if
    // there is none, it is covered, or it did not click.
    bool PressButton(const std::string& name);
    // Changes whenever a button is enabled or disabled, so a watcher of buttons knows when to
    // look them up again.
    std::uint64_t buttonsRevision() const { return buttonsRevision_; }

    // The control under the pointer (looked for on the first ask after the frame's input, since
    // only drawing a control's state asks), the one the pointer went down on, the one with the focus.
    Selectable* hovered() const;
    Selectable* pressed() const { return pressed_.get(); }
    Selectable* selected() const { return selected_.get(); }
    // Gives the focus to `s` (or to nothing), telling the previous holder it lost it.
    void Select(Selectable* s);

    // Brings every canvas's rectangles and their Transforms up to date.
    void Layout();

    void BeginFrame() override;
    void EndFrame() override { Layout(); }

    // The rectangles' revision counter, shared by the world's RectTransforms.
    std::uint64_t NextRectRevision() { return ++rectRevisions_; }
    // Inside Layout a rectangle is brought up to date once per pass.
    bool layingOut() const { return layingOut_; }
    std::uint64_t layoutPass() const { return layoutPass_; }

    // Canvases, buttons and rectangles announce themselves while enabled.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void AddButton(Button& button);
    void RemoveButton(Button& button);
    void AddRect(RectTransform& rect);
    void RemoveRect(RectTransform& rect);
    // The rectangle changed in a way its Transform's version does not show (its settings, its
    // parent's rectangle, its components): the next layout brings it up to date.
    void NeedsLayout(const RectTransform& rect);

private:
    // Calls `visit` with the raycast targets under the point, topmost first, while it returns true.
    void VisitTargetsAt(vec2 screen, const std::function<bool(Graphic&)>& visit) const;
    Graphic* TopmostAt(vec2 screen) const;
    void PointerDown(vec2 screen);
    void PointerUp(vec2 screen);

    // The drawing order is worked out again only when a canvas joins or leaves, a sorting order
    // changes, or a canvas moves in the hierarchy.
    struct SortedCanvas {
        Ref<Canvas> canvas;
        int sortingOrder;
        std::vector<Ref<Transform>> path;  // the canvas's transform and its parents, up to the top
        std::vector<int> siblingIndices;   // of each along the path but the top one
    };
    static SortedCanvas Describe(Canvas& canvas);
    static bool StillDescribes(const SortedCanvas& entry);
    void SortCanvases() const;

    InputSystem& input_;
    std::vector<Ref<Canvas>> canvases_;
    mutable std::vector<SortedCanvas> sorted_;
    mutable std::vector<Canvas*> order_;
    mutable std::vector<Graphic*> hitBuffer_;  // a canvas's graphics while hit testing, capacity kept
    mutable bool canvasesChanged_ = true;
    std::unordered_map<std::string, std::vector<Ref<Button>>> buttons_;
    std::uint64_t buttonsRevision_ = 0;
    // An enabled rectangle and the version of its Transform the last layout left it at; a layout
    // passes over the rectangles whose Transform still shows that version.
    struct LaidOutRect {
        Ref<RectTransform> rect;
        std::uint32_t versionSlot;
        std::uint64_t seenVersion;
    };
    static constexpr std::uint64_t kNeedsLayout = ~std::uint64_t(0);  // a version never reached
    void DropRectAt(std::size_t slot);
    std::vector<LaidOutRect> rects_;  // in no order: a rectangle brings its parents up to date first
    std::uint64_t rectRevisions_ = 0;
    std::uint64_t layoutPass_ = 0;
    bool layingOut_ = false;
    mutable Ref<Selectable> hovered_;
    mutable bool hoverStale_ = true;
    Ref<Selectable> pressed_, selected_;
};

}  // namespace engine
