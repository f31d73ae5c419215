#pragma once
// Small builders for UI test scenes.

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::test {

inline Canvas& MakeCanvas(World& world, const std::string& name, int sortingOrder = 0) {
    auto& c = world.CreateGameObject(name).AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

inline RectTransform& Place(GameObject& obj, vec2 anchorMin, vec2 anchorMax, vec2 pivot, vec2 size,
                            vec2 position) {
    auto& r = RectTransform::Of(obj);
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return r;
}

// An object under `parent` covering `area` in the parent's units, measured from its lower-left corner.
inline GameObject& MakeAt(Component& parent, const std::string& name, Rect area) {
    auto& obj = parent.world().CreateGameObject(name, &parent.transform());
    Place(obj, {0, 0}, {0, 0}, {0, 0}, area.size(), area.min());
    return obj;
}

inline Image& MakeImage(Component& parent, const std::string& name, Rect area) {
    return MakeAt(parent, name, area).AddComponent<Image>();
}

// A button with an image that counts its clicks in `clicks`.
inline Button& MakeButton(Component& parent, const std::string& name, Rect area, int& clicks) {
    auto& obj = MakeAt(parent, name, area);
    obj.AddComponent<Image>();
    auto& b = obj.AddComponent<Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
}

}  // namespace engine::test
