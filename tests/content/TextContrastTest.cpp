// Every text the game's screens put on a coloured fill reads on it: the fill is what is drawn
// under the text's centre just before it (a button's face, a card, the dark inside of the gift
// box), translucent layers blended over what lies beneath them. Texts that float over the 3D
// scene alone have no fill to be judged against.

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Contrast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/content/GameplaySceneFixture.h"

namespace content_test {
namespace {

using engine::Color;
using engine::Transform;

// Lower-left and upper-right of a rectangle in its canvas's plane.
struct Box {
    engine::vec2 low, high;
    bool Contains(engine::vec2 p) const { return p.x >= low.x && p.y >= low.y && p.x <= high.x && p.y <= high.y; }
};

Box BoxOf(const engine::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    Box box{engine::vec2(corners[0]), engine::vec2(corners[0])};
    for (const auto& c : corners) {
        box.low = glm::min(box.low, engine::vec2(c));
        box.high = glm::max(box.high, engine::vec2(c));
    }
    return box;
}

// A canvas's objects in the order they are drawn (parents before children, children in order),
// shown or not: every screen is judged, not only the one up now.
void DrawOrder(Transform& t, std::vector<Transform*>& out) {
    out.push_back(&t);
    for (int i = 0; i < t.childCount(); ++i) DrawOrder(t.GetChild(i), out);
}

struct Finding {
    std::string path;
    float ratio;
};

std::string PathOf(const Transform& t) {
    const Transform* parent = t.parent();
    return (parent ? PathOf(*parent) + "/" : "") + t.gameObject().name();
}

// The fill under each text of `canvas`, and how the text's colour reads on it.
std::vector<Finding> Judge(engine::Canvas& canvas) {
    std::vector<Transform*> order;
    DrawOrder(canvas.transform(), order);
    std::vector<Finding> findings;
    for (std::size_t i = 0; i < order.size(); ++i) {
        auto* text = order[i]->gameObject().GetComponent<engine::Text>();
        if (!text) continue;
        const Box box = BoxOf(text->rectTransform());
        const engine::vec2 centre = (box.low + box.high) * 0.5f;
        std::optional<Color> fill;
        for (std::size_t j = 0; j < i; ++j) {
            auto* image = order[j]->gameObject().GetComponent<engine::Image>();
            if (!image || !BoxOf(image->rectTransform()).Contains(centre)) continue;
            // A layer faded out now is judged as it shows when it fades in under its text (the
            // gift box's inside, clear while the box is shut).
            Color color = image->displayColor();
            if (color.a <= 0) color.a = 1;
            // The bright track is what shows through a layer with nothing under it.
            fill = engine::Over(color, fill.value_or(Color{1, 1, 1, 1}));
        }
        if (!fill) continue;
        const Color ink = engine::Over(text->displayColor(), *fill);
        findings.push_back({PathOf(*order[i]), engine::ContrastRatio(ink, *fill)});
    }
    return findings;
}

class TextContrastTest : public GameplaySceneFixture {};

TEST_F(TextContrastTest, EveryTextOnAFillReadsOnIt) {
    LoadGameplay();
    world.GetSystem<engine::UiSystem>().Layout();
    std::vector<Finding> all;
    for (auto* canvas : world.FindObjectsOfType<engine::Canvas>(true))
        for (const Finding& f : Judge(*canvas)) all.push_back(f);
    // The screens the player meets first must be among those judged.
    for (const char* name : {"button_Retry", "button_Revive", "button_DailyReward", "ui_IncreaseSpeed", "CashPanel"}) {
        bool judged = false;
        for (const Finding& f : all) judged = judged || f.path.find(name) != std::string::npos;
        EXPECT_TRUE(judged) << name;
    }
    for (const Finding& f : all) EXPECT_GE(f.ratio, engine::kReadableContrast) << f.path;
}

}  // namespace
}  // namespace content_test
