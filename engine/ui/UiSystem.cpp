/*
 * Keeps UI rectangles laid out, passes pointer events to controls and finds what lies under a
 * point. BeginFrame runs Layout before the events, so hit tests see refreshed rectangles. A hit
 * test walks the sorted canvases and their graphics backwards, as later ones lie on top, and
 * climbs from the first hit to the nearest enabled Selectable. Canvas order and the hovered
 * control are computed on demand and cached. Registered objects are held as Refs, which are
 * checked because an object can go without leaving.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Visits a parent before its children, so children come later and count as lying above it; an
// inactive object cuts off its whole branch.
template <class Visit>
void DepthFirst(Transform& t, Visit& visit) {
    if (!t.gameObject().activeInHierarchy()) return;
    visit(t.gameObject());
    for (std::size_t i = 0; i < t.children().size(); ++i) DepthFirst(*t.children()[i], visit);
}

}  // namespace

UiSystem::UiSystem(World& world) : System(world, system_order::kUi), input_(world.GetSystem<InputSystem>()) {
    input_.SetUiHitTest([this](vec2 screen) { return IsPointerOverUi(screen); });
}

void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::none_of(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& c) { return c == &canvas; }))
        canvases_.emplace_back(canvas);
    // StillDescribes looks only at canvases already sorted, so a new one has to be announced by
    // this flag.
    canvasesChanged_ = true;
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
    canvasesChanged_ = true;
}

// Records what the order depends on, from the canvas up to its top object. The top has no sibling
// index, so siblingIndices is one shorter than path.
UiSystem::SortedCanvas UiSystem::Describe(Canvas& canvas) {
    SortedCanvas entry{Ref<Canvas>(canvas), canvas.sortingOrder, {}, {}};
    for (Transform* t = &canvas.transform(); t; t = t->parent()) {
        entry.path.emplace_back(*t);
        if (t->parent()) entry.siblingIndices.push_back(t->GetSiblingIndex());
    }
    return entry;
}

bool UiSystem::StillDescribes(const SortedCanvas& entry) {
    const Canvas* c = entry.canvas.get();
    if (!c || c->sortingOrder != entry.sortingOrder) return false;
    std::size_t i = 0;
    for (const Transform* t = &c->transform(); t; t = t->parent(), ++i) {
        if (i == entry.path.size() || entry.path[i].get() != t) return false;
        const bool top = i + 1 == entry.path.size();
        // The recorded top has to have no parent now, and the others have to have one; only those
        // below the top have an index to compare.
        if (top != !t->parent() || (!top && t->GetSiblingIndex() != entry.siblingIndices[i])) return false;
    }
    return i == entry.path.size();
}

void UiSystem::SortCanvases() const {
    struct Keyed {
        SortedCanvas entry;
        std::vector<int> key;  // sibling indices from the top down; the top counts in creation order
    };
    std::vector<Keyed> keyed;
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) {
            SortedCanvas entry = Describe(*c);
            // Describe collected the indices from the canvas upwards; reversed, the key compares
            // from the top object down. With the top at 4, siblings 0 and 2 get {4, 0} and {4, 2},
            // and the second sorts later.
            std::vector<int> key(entry.siblingIndices.rbegin(), entry.siblingIndices.rend());
            key.insert(key.begin(), -1);
            keyed.push_back({std::move(entry), std::move(key)});
        }
    // One walk over the objects finds where every canvas's top object stands.
    int index = 0;
    for (const auto& o : world().objects()) {
        for (Keyed& k : keyed)
            if (k.entry.path.back().get() == &o->transform()) k.key.front() = index;
        ++index;
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        int orderA = a.entry.sortingOrder, orderB = b.entry.sortingOrder;
        return orderA != orderB ? orderA < orderB : a.key < b.key;
    });
    sorted_.clear();
    order_.clear();
    for (Keyed& k : keyed) {
        order_.push_back(k.entry.canvas.get());
        sorted_.push_back(std::move(k.entry));
    }
    canvasesChanged_ = false;
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() const {
    // A canvas that has gone fails StillDescribes, so the raw pointers in order_ are rebuilt
    // before they are handed out.
    if (canvasesChanged_ || !std::all_of(sorted_.begin(), sorted_.end(), StillDescribes)) SortCanvases();
    return order_;
}

void UiSystem::GraphicsOf(Canvas& canvas, std::vector<Graphic*>& out) const {
    out.resize(0);
    auto visit = [&out](GameObject& obj) {
        for (const auto& c : obj.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    };
    DepthFirst(canvas.transform(), visit);
}

// Stops as soon as visit returns false. hitBuffer_ is shared by all hit tests, so a visitor must
// not start another one.
void UiSystem::VisitTargetsAt(vec2 screen, const std::function<bool(Graphic&)>& visit) const {
    auto canvases = SortedCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        if ((*c)->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) continue;
        GraphicsOf(**c, hitBuffer_);
        for (auto g = hitBuffer_.rbegin(); g != hitBuffer_.rend(); ++g)
            if ((*g)->raycastTarget && (*g)->rectTransform().ContainsScreenPoint(screen) && !visit(**g)) return;
    }
}

std::vector<Graphic*> UiSystem::RaycastAll(vec2 screen) const {
    std::vector<Graphic*> hits;
    VisitTargetsAt(screen, [&hits](Graphic& g) {
        hits.push_back(&g);
        return true;
    });
    return hits;
}

Graphic* UiSystem::TopmostAt(vec2 screen) const {
    Graphic* top = nullptr;
    VisitTargetsAt(screen, [&top](Graphic& g) {
        top = &g;
        return false;
    });
    return top;
}

bool UiSystem::IsPointerOverUi(vec2 screen) const { return TopmostAt(screen) != nullptr; }

// Only the topmost graphic counts: if it has no control on itself or its ancestors the answer is
// null, even with a button underneath. A control that is enabled but not interactable is still
// returned, so it shields what lies below.
Selectable* UiSystem::HandlerAt(vec2 screen) const {
    Graphic* hit = TopmostAt(screen);
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) return s;
    return nullptr;
}

void UiSystem::AddButton(Button& button) {
    auto& named = buttons_[button.gameObject().name()];
    if (std::find(named.begin(), named.end(), &button) == named.end()) named.emplace_back(button);
    ++buttonsRevision_;
}

void UiSystem::RemoveButton(Button& button) {
    auto leaves = [&button](const Ref<Button>& b) { return !b || b == &button; };
    if (auto it = buttons_.find(button.gameObject().name()); it != buttons_.end()) {
        std::erase_if(it->second, leaves);
        if (it->second.empty()) buttons_.erase(it);
    } else {
        // Renamed while enabled: it is filed under its old name.
        for (auto& [name, named] : buttons_) std::erase_if(named, leaves);
    }
    ++buttonsRevision_;
}

Button* UiSystem::FindButton(const std::string& name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return nullptr;
    // The name is checked again because buttons are filed under the name they had when added.
    for (const Ref<Button>& ref : it->second)
        if (Button* b = ref.get(); b && b->isActiveAndEnabled() && b->gameObject().name() == name) return b;
    return nullptr;
}

// Asks the same hit test the pointer uses, at the button's centre, so a button covered there is
// out of reach.
bool UiSystem::Reaches(const Button& button) const {
    const auto* rect = button.GetComponent<RectTransform>();
    return rect && HandlerAt(rect->screenRect().center()) == &button;
}

Button* UiSystem::ReachableButton(const std::string& name) const {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) return nullptr;
    for (const Ref<Button>& ref : it->second)
        if (Button* b = ref.get(); b && b->isActiveAndEnabled() && b->gameObject().name() == name && Reaches(*b))
            return b;
    return nullptr;
}

bool UiSystem::PressButton(const std::string& name) {
    Button* b = ReachableButton(name);
    return b && b->Press();
}

void UiSystem::Select(Selectable* s) {
    if (selected_.get() == s) return;
    Selectable* previous = selected_.get();
    // Changed before the callback, so OnDeselect sees the new selection and may itself select.
    selected_ = s;
    if (previous) previous->OnDeselect();
}

void UiSystem::AddRect(RectTransform& rect) {
    // A stored slot counts only if the entry there points back to this rect; RemoveRect and
    // NeedsLayout check the same.
    if (rect.layoutSlot_ < rects_.size() && rects_[rect.layoutSlot_].rect == &rect) return;
    rect.layoutSlot_ = rects_.size();
    rects_.push_back({Ref<RectTransform>(rect), rect.transform().versionSlot(), kNeedsLayout});
}

void UiSystem::RemoveRect(RectTransform& rect) {
    const std::size_t slot = rect.layoutSlot_;
    if (slot < rects_.size() && rects_[slot].rect == &rect) DropRectAt(slot);
}

void UiSystem::NeedsLayout(const RectTransform& rect) {
    const std::size_t slot = rect.layoutSlot_;
    if (slot < rects_.size() && rects_[slot].rect == &rect) rects_[slot].seenVersion = kNeedsLayout;
}

void UiSystem::DropRectAt(std::size_t slot) {
    // The last entry fills the gap, which saves shifting the rest; its rect then has to learn its
    // new slot.
    rects_[slot] = std::move(rects_.back());
    rects_.pop_back();
    if (slot < rects_.size())
        if (RectTransform* moved = rects_[slot].rect.get()) moved->layoutSlot_ = slot;
}

void UiSystem::Layout() {
    layingOut_ = true;
    ++layoutPass_;
    const std::uint64_t* versions = world().transformVersions();
    for (std::size_t i = 0; i < rects_.size();) {
        if (rects_[i].seenVersion == versions[rects_[i].versionSlot]) {
            ++i;
            continue;
        }
        RectTransform* r = rects_[i].rect.get();
        if (!r) {  // went without leaving
            // i stays, because the entry moved here from the end has not been looked at.
            DropRectAt(i);
            continue;
        }
        // An inactive rect keeps its old seenVersion, so a refresh that is due waits until it is
        // active again.
        if (r->gameObject().activeInHierarchy()) {
            r->Refresh();
            // Read after the refresh: bringing the layout up to date may move the Transform.
            rects_[i].seenVersion = r->laidOutEveryPass() ? kNeedsLayout : r->transform().changeVersion();
        }
        ++i;
    }
    layingOut_ = false;
}

void UiSystem::BeginFrame() {
    Layout();
    for (const PointerEvent& e : input_.pointerEvents()) {
        switch (e.kind) {
            case PointerEvent::Kind::Down: PointerDown(e.position); break;
            case PointerEvent::Kind::Move:
                if (Selectable* s = pressed_.get(); s && s->IsInteractable()) s->OnDrag(e.position);
                break;
            case PointerEvent::Kind::Up: PointerUp(e.position); break;
        }
    }
    // Handlers may have moved or hidden controls, so hover is worked out again at the first call
    // to hovered() after the events.
    hoverStale_ = true;
}

Selectable* UiSystem::hovered() const {
    if (hoverStale_) {
        hovered_ = input_.hasPointerPosition() ? HandlerAt(input_.pointerPosition()) : nullptr;
        hoverStale_ = false;
    }
    return hovered_.get();
}

void UiSystem::PointerDown(vec2 screen) {
    Selectable* target = HandlerAt(screen);
    if (selected() && selected() != target) Select(nullptr);
    // A control that is not interactable leaves pressed_ empty, so the drags and release that
    // follow go nowhere.
    pressed_ = target && target->IsInteractable() ? target : nullptr;
    if (Selectable* s = pressed_.get()) s->OnPointerDown(screen);
}

void UiSystem::PointerUp(vec2 screen) {
    Selectable* s = pressed_.get();
    // Cleared before OnClick, so a click handler finds nothing pressed.
    pressed_.reset();
    if (s && s->IsInteractable() && HandlerAt(screen) == s) s->OnClick();
}

}  // namespace engine
