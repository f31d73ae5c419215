#include "content/PopupTemplates.h"

#include "content/ObjectBuilder.h"
#include "content/UiBuilder.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ConstantScreenSize.h"
#include "engine/ui/KeepOnScreen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game {

namespace {
constexpr engine::vec2 kPopupSize{2.0f, 0.8f};  // world units: the world-space canvas is not scaled
// The pop-up shows at kPopupSize from a little beyond the hand as the camera follows it, and keeps
// that size on screen wherever it is, near the camera or far down the track.
constexpr float kPopupViewDistance = 16.0f;
}

engine::Template MakeCashPopup(engine::Ref<engine::RectTransform> title) {
    return engine::Template("CashPopup", [title](engine::GameObject& root) {
        auto& layout = engine::RectTransform::Of(root);
        layout.SetSizeDelta(kPopupSize);
        AddText(root, "Amount", "+$1", UiRect::FullScreen(), 1, {0, 1, 0.0509f, 1});
        root.AddComponent<engine::ConstantScreenSize>().referenceDistance = kPopupViewDistance;
        // After the size is set for the frame, so the whole of the sized label is kept in the play
        // area, under the title.
        root.AddComponent<engine::KeepOnScreen>().under = title;
    });
}

engine::Template MakeMultiplierBlock(std::shared_ptr<const ContentMaterials> materials) {
    return engine::Template("MultiplierBlock", [materials](engine::GameObject& root) {
        root.AddComponent<engine::MeshRenderer>(engine::Mesh::RoundedBox(kMultiplierBlockSize, 0.12f),
                                                materials->blockColors[0]);
        // The label is a small world-space canvas of its own just in front of the block's face.
        engine::GameObject& label = AddChild(root, "Text", {0, 0, -kMultiplierBlockSize.z / 2 - 0.05f});
        label.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
        engine::RectTransform::Of(label).SetSizeDelta({kMultiplierBlockSize.x - 0.2f, kMultiplierBlockSize.y});
        auto& text = label.AddComponent<engine::Text>();
        text.text = "10x";
        text.fontSize = 1;
        text.bold = true;
        text.alignment = engine::TextAnchor::MiddleCenter;
        text.color = ui_colors::kInk;
    });
}

}  // namespace Game
