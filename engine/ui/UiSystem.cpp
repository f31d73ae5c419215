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

// Sibling indices from the top of the hierarchy down; top-level objects count in creation order.
std::vector<int> HierarchyKey(const Transform& t, const World& world) {
    std::vector<int> key;
    const Transform* at = &t;
    for (; at->parent(); at = at->parent()) key.push_back(at->GetSiblingIndex());
    const auto& objects = world.objects();
    auto top = std::find_if(objects.begin(), objects.end(),
                            [at](const auto& o) { return &o->transform() == at; });
    key.push_back(int(top - objects.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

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
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (const Ref<Canvas>& ref : canvases_)
        if (Canvas* c = ref.get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            entries.push_back({c, HierarchyKey(c->transform(), world())});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        int orderA = a.canvas->sortingOrder, orderB = b.canvas->sortingOrder;
        return orderA != orderB ? orderA < orderB : a.key < b.key;
    });
    std::vector<Canvas*> out;
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

std::vector<Graphic*> UiSystem::GraphicsOf(Canvas& canvas) const {
    std::vector<Graphic*> out;
    auto visit = [&out](GameObject& obj) {
        for (Graphic* g : obj.GetComponents<Graphic>())
            if (g->isActiveAndEnabled()) out.push_back(g);
    };
    DepthFirst(canvas.transform(), visit);
    return out;
}

void UiSystem::VisitTargetsAt(vec2 screen, const std::function<bool(Graphic&)>& visit) const {
    auto canvases = SortedCanvases();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        if ((*c)->renderMode != Canvas::RenderMode::ScreenSpaceOverlay) continue;
        auto graphics = GraphicsOf(**c);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g)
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

Selectable* UiSystem::HandlerAt(vec2 screen) const {
    Graphic* hit = TopmostAt(screen);
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

Button* UiSystem::FindButton(const std::string& name) const {
    for (const auto& o : world().objects())
        if (o->activeInHierarchy() && o->name() == name)
            if (Button* b = o->GetComponent<Button>()) return b;
    return nullptr;
}

bool UiSystem::PressButton(const std::string& name) {
    Button* b = FindButton(name);
    return b && b->Press();
}

void UiSystem::Select(Selectable* s) {
    if (selected_.get() == s) return;
    Selectable* previous = selected_.get();
    selected_ = s;
    if (previous) previous->OnDeselect();
}

void UiSystem::Layout() {
    for (Canvas* c : SortedCanvases()) {
        auto visit = [](GameObject& obj) {
            if (auto* r = obj.GetComponent<RectTransform>()) r->Refresh();
        };
        DepthFirst(c->transform(), visit);
    }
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
    hovered_ = input_.hasPointerPosition() ? HandlerAt(input_.pointerPosition()) : nullptr;
}

void UiSystem::PointerDown(vec2 screen) {
    Selectable* target = HandlerAt(screen);
    if (selected() && selected() != target) Select(nullptr);
    pressed_ = target && target->IsInteractable() ? target : nullptr;
    if (Selectable* s = pressed_.get()) s->OnPointerDown(screen);
}

void UiSystem::PointerUp(vec2 screen) {
    Selectable* s = pressed_.get();
    pressed_.reset();
    if (s && s->IsInteractable() && HandlerAt(screen) == s) s->OnClick();
}

}  // namespace engine
