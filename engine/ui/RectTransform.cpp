/*
 * Works out UI rectangles on demand from the parent's rectangle and writes the resulting place
 * into each Transform. Reading a rectangle, revision or anchored position goes through Refresh,
 * which climbs to the parents first and stops early when version and revision numbers show no
 * change. Setters refresh before they change a field, so a move made through the Transform is
 * taken in under the old settings, then mark the rectangle changed and refresh again. A root
 * overlay canvas takes its rectangle from the screen instead.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& obj) {
    if (auto* r = obj.GetComponent<RectTransform>()) return *r;
    return obj.AddComponent<RectTransform>();
}

UiSystem& RectTransform::ui() const {
    if (!ui_) ui_ = &world().GetSystem<UiSystem>();
    return *ui_;
}

void RectTransform::Awake() {
    // Children made before this rectangle took none for their parent.
    for (Transform* child : transform().children())
        if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->ComponentsChanged();
}

void RectTransform::OnEnable() { ui().AddRect(*this); }

void RectTransform::OnDisable() {
    if (auto* system = world().FindSystem<UiSystem>()) system->RemoveRect(*this);
}

void RectTransform::ComponentsChanged() {
    lookUp_ = true;
    NeedsLayout();
}

void RectTransform::Changed() {
    settingsChanged_ = true;
    NeedsLayout();
}

void RectTransform::NeedsLayout() const { ui().NeedsLayout(*this); }

void RectTransform::SetRect(const Rect& r) const {
    // An unchanged rectangle keeps its revision, so its children are not laid out again on its
    // account. Revision 0 means never laid out: the first layout must get through even when its
    // result equals the default 100 by 100 rectangle.
    if (r == rect_ && revision_ != 0) return;
    rect_ = r;
    // One counter for every rectangle of the world, so a revision is never seen twice (a new
    // parent cannot look like the old one).
    revision_ = ui().NextRectRevision();
    // The children's rectangles hang on this one, though their Transforms may not have moved.
    for (Transform* child : transform().children())
        if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->NeedsLayout();
}

void RectTransform::Refresh() const {
    UiSystem& system = ui();
    // Within one layout pass a rectangle is worked out once, however many children climb to it.
    // Outside a pass this shortcut is off and the comparisons below decide.
    if (system.layingOut() && laidOutIn_ == system.layoutPass()) return;
    laidOutIn_ = system.layingOut() ? system.layoutPass() : 0;

    Transform& t = transform();
    Transform* parentTransform = t.parent();
    if (lookUp_ || seenParent_.get() != parentTransform) {
        ownCanvas_ = GetComponent<Canvas>();
        parentRect_ = parentTransform ? parentTransform->gameObject().GetComponent<RectTransform>() : nullptr;
        lookUp_ = false;
    }
    // A nested or world-space canvas falls through and is laid out like an ordinary rectangle.
    if (const Canvas* c = ownCanvas_.get();
        c && c->renderMode == Canvas::RenderMode::ScreenSpaceOverlay && c->isRootCanvas()) {
        RefreshAsScreen(*c);
        seenParent_ = parentTransform;
        return;
    }
    const RectTransform* parent = parentRect_.get();
    // The parent goes first, because its revision_ and rect_ are read directly below.
    if (parent) parent->Refresh();
    const std::uint64_t parentRevision = parent ? parent->revision_ : 0;
    const bool reparented = !placed_ || seenParent_.get() != parentTransform;
    if (!reparented && !settingsChanged_ && revision_ != 0 && parentRevision == seenParentRevision_ &&
        t.changeVersion() == seenVersion_)
        return;
    const Rect parentRect = parent ? parent->rect_ : Rect{};

    // With the reference point at x 100 and written_ at 130, a tween that puts the object at 150
    // makes the anchored position 50.
    vec3 local = t.localPosition();
    // A move through the Transform since the last look is a move of the anchored position.
    if (!reparented && vec2(local) != written_) anchoredPosition_ = vec2(local) - anchorRef_;

    if (reparented || settingsChanged_ || parentRevision != seenParentRevision_ || revision_ == 0) {
        // Anchors from 0 to 1 in a parent 400 wide, with a sizeDelta of -20, give a width of 380.
        // Equal anchors span nothing and leave sizeDelta as the whole size.
        vec2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
        SetRect({-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y});
        vec2 lo = parentRect.min() + parentRect.size() * anchorMin_;
        vec2 hi = parentRect.min() + parentRect.size() * anchorMax_;
        // Anchor points at x 0 and 400 with a pivot of 0.25 put the reference at 100.
        anchorRef_ = lo + (hi - lo) * pivot_;
        settingsChanged_ = false;
        seenParentRevision_ = parentRevision;
    }
    // A new parent keeps the object where its Transform put it; the anchored position follows.
    if (reparented) anchoredPosition_ = vec2(local) - anchorRef_;
    seenParent_ = parentTransform;
    placed_ = true;

    written_ = anchorRef_ + anchoredPosition_;
    // Only x and y belong to the layout; z stays as the Transform has it.
    if (vec2(local) != written_) t.SetLocalPosition({written_.x, written_.y, local.z});
    // Read after the write, so the layout's own move is not taken for an outside change next time.
    seenVersion_ = t.changeVersion();
}

void RectTransform::RefreshAsScreen(const Canvas& canvas) const {
    // A screen canvas spans the screen and sits at its centre at its scale, so that world space
    // below it is measured in screen pixels.
    const ScreenState& screen = world().screen();
    vec2 pixels(float(screen.width), float(screen.height));
    float scale = canvas.scaleFactor();
    // A screen 1920 pixels wide at a scale of 2 is 960 canvas units wide.
    vec2 size = pixels / scale;
    SetRect({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y});

    Transform& t = transform();
    vec3 centre(pixels * 0.5f, 0.0f);
    if (t.position() != centre) t.SetPosition(centre);
    if (t.rotation() != math::kIdentity) t.SetRotation(math::kIdentity);
    vec3 parentScale = t.parent() ? t.parent()->lossyScale() : vec3(1, 1, 1);
    vec3 localScale(scale);
    // Dividing by the parent's scale makes the canvas's world scale come out as scaleFactor. An
    // axis the parent flattens to 0 is left undivided.
    for (int i = 0; i < 3; ++i)
        if (parentScale[i] != 0) localScale[i] /= parentScale[i];
    if (t.localScale() != localScale) t.SetLocalScale(localScale);
    anchoredPosition_ = vec2(t.localPosition());
    // If this object later stops being a root screen canvas, the next Refresh treats it as newly
    // parented: it keeps its place and is not compared with an outdated written_.
    placed_ = false;
}

void RectTransform::RefreshSubtree() const {
    Refresh();
    for (Transform* child : transform().children())
        if (auto* r = child->gameObject().GetComponent<RectTransform>()) r->RefreshSubtree();
}

std::uint64_t RectTransform::revision() const {
    Refresh();
    return revision_;
}

Rect RectTransform::rect() const {
    Refresh();
    return rect_;
}

vec2 RectTransform::anchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

void RectTransform::SetAnchorMin(vec2 a) { SetAnchors(a, anchorMax_); }
void RectTransform::SetAnchorMax(vec2 a) { SetAnchors(anchorMin_, a); }

void RectTransform::SetAnchors(vec2 min, vec2 max) {
    Refresh();
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
    RefreshSubtree();
}

void RectTransform::SetPivot(vec2 p) {
    Refresh();
    pivot_ = p;
    Changed();
    RefreshSubtree();
}

void RectTransform::SetSizeDelta(vec2 s) {
    Refresh();
    sizeDelta_ = s;
    Changed();
    RefreshSubtree();
}

void RectTransform::SetAnchoredPosition(vec2 p) {
    Refresh();
    anchoredPosition_ = p;
    Changed();
    // Size and pivot are untouched here, so the children keep their local places and the subtree
    // needs no refresh.
    Refresh();
}

void RectTransform::SetOffsetMin(vec2 offset) {
    // Lowering the offset from -50 to -70 with a centred pivot grows the size by 20 and moves the
    // pivot by -10, which leaves the upper-right edges where they were.
    vec2 grow = offsetMin() - offset;
    vec2 position = anchoredPosition() - grow * (vec2(1, 1) - pivot_);
    sizeDelta_ += grow;
    Changed();
    SetAnchoredPosition(position);
    RefreshSubtree();
}

void RectTransform::SetOffsetMax(vec2 offset) {
    vec2 grow = offset - offsetMax();
    // Here the pivot moves by its own share of the growth: not at all with a pivot of 0, by all of
    // it with a pivot of 1.
    vec2 position = anchoredPosition() + grow * pivot_;
    sizeDelta_ += grow;
    Changed();
    SetAnchoredPosition(position);
    RefreshSubtree();
}

std::array<vec3, 4> RectTransform::GetWorldCorners() const {
    // Must come before the matrix is read, since rect() refreshes the layout and that may move the
    // Transform.
    Rect r = rect();
    const glm::mat4& m = transform().localToWorldMatrix();
    auto at = [&m](float x, float y) { return vec3(m * glm::vec4(x, y, 0, 1)); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

Rect RectTransform::screenRect() const {
    auto corners = GetWorldCorners();
    const Canvas* c = canvas();
    if (c && c->renderMode == Canvas::RenderMode::WorldSpace) {
        const Camera* cam = Camera::main();
        if (!cam) return {};
        for (vec3& p : corners) p = cam->WorldToScreenPoint(p);
    }
    // Rotation can put any corner outermost, so the bounds are taken over all four.
    vec2 lo(corners[0]), hi(corners[0]);
    for (const vec3& p : corners) {
        lo = glm::min(lo, vec2(p));
        hi = glm::max(hi, vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

std::optional<vec2> RectTransform::ScreenToLocal(vec2 screen) const {
    const Canvas* c = canvas();
    if (!c || c->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) return std::nullopt;
    Refresh();
    // World space here is screen pixels: solve screen = origin + x * xAxis + y * yAxis.
    const glm::mat4& m = transform().localToWorldMatrix();
    vec2 xAxis(m[0]), yAxis(m[1]), origin(m[3]);
    // Zero when the axes are flattened or parallel, where no single local point answers. With axes
    // (2, 0) and (0, 2) and the origin at (100, 100), the screen point (120, 110) has a
    // determinant of 4 and comes out as (10, 5).
    float det = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
    if (std::abs(det) < 1e-9f) return std::nullopt;
    vec2 d = screen - origin;
    return vec2((d.x * yAxis.y - d.y * yAxis.x) / det, (xAxis.x * d.y - xAxis.y * d.x) / det);
}

bool RectTransform::ContainsScreenPoint(vec2 screen) const {
    auto local = ScreenToLocal(screen);
    // rect_ can be read directly, because ScreenToLocal has refreshed it whenever it returns a
    // point.
    return local && rect_.Contains(*local);
}

Canvas* RectTransform::canvas() const {
    Canvas* c = GetComponentInParent<Canvas>();
    return c ? c->rootCanvas() : nullptr;
}

}  // namespace engine
