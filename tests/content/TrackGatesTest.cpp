// The sign on each gate's bar: what the gate does, in a word a player can read from the run.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/LevelBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/content/TrackTestSupport.h"

namespace {

using engine::GameObject;
using Game::ObjectKind;
using namespace track_test;

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The word is compared with the sign's text exactly, capitals included.
struct SignCase {
    const char* name;
    Game::PlacedObject gate;
    const char* word;
};

class GateSign : public TrackWorld, public ::testing::WithParamInterface<SignCase> {};

// Looks at direct children only and gives null when none has the name, so nested parts are reached
// by one call for each level.
GameObject* Named(GameObject& parent, const std::string& name) {
    for (engine::Transform* c : parent.transform().children())
        if (c->gameObject().name() == name) return &c->gameObject();
    return nullptr;
}

// WCAG's relative luminance of an sRGB colour.
float Luminance(const engine::Color& c) {
    // Undoes the sRGB curve before weighting, since luminance adds up in linear light: a channel
    // of 0.5 becomes about 0.21. Alpha is left out, so the result is right only for opaque
    // colours.
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

TEST_P(GateSign, NamesWhatTheGateDoesReadablyAboveItsCurtain) {
    const SignCase& c = GetParam();
    GameObject& levels = world.CreateGameObject("Levels");
    GameObject& level = Game::BuildLevel(Layout({c.gate}), levels.transform(), "Level_Test");
    // The sign's activeInHierarchy check below holds only if the level and everything above the
    // sign are switched on.
    level.SetActive(true);
    world.Step(0.1f);
    // The parts are reached by child index: the gate is the level's second child, with the frame
    // first and the curtain second inside it. The name assertions catch a change in that order.
    GameObject& root = level.transform().GetChild(1).gameObject();
    GameObject& frame = root.transform().GetChild(0).gameObject();
    ASSERT_EQ(frame.name(), "Frame");
    GameObject* sign = Named(frame, "Label");
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->activeInHierarchy());
    auto* canvas = sign->GetComponent<engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::WorldSpace);
    // In front of the bar as the camera behind the hand sees it, and above the curtain's top.
    GameObject* bar = Named(frame, "Bar");
    ASSERT_TRUE(bar);
    EXPECT_LT(sign->transform().position().z, bar->transform().position().z);
    GameObject& curtain = root.transform().GetChild(1).gameObject();
    ASSERT_EQ(curtain.name(), "Curtain");
    EXPECT_GT(sign->transform().position().y, curtain.transform().position().y);

    GameObject* card = Named(*sign, "Card");
    GameObject* label = Named(*sign, "Text");
    ASSERT_TRUE(card && label);
    auto* text = label->GetComponent<engine::Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, c.word);
    // WCAG's contrast ratio, with the card taken as the lighter colour. Black on white gives 1.05
    // / 0.05 = 21, while a light word on a dark card comes out below 1 and fails. 4.5 is the WCAG
    // AA minimum for normal text.
    const float contrast =
        (Luminance(card->GetComponent<engine::Image>()->color) + 0.05f) / (Luminance(text->color) + 0.05f);
    EXPECT_GE(contrast, 4.5f) << "the word on its card";
}

// The two topping gates share a kind and differ only in their setting, so their words show that
// the sign follows the setting as well. The word is what the player gets, which may differ from
// the kind's name: GateDough reads DONUT and Pack reads BOX.
INSTANTIATE_TEST_SUITE_P(
    EveryGate, GateSign,
    ::testing::Values(
        SignCase{"Fry", Placed(ObjectKind::GateFry, 0, 20), "FRY"},
        SignCase{"Juice", Placed(ObjectKind::GateJuice, -2.5f, 20, Game::JuiceGateSettings{Game::JuiceSide::Top, 2}), "GLAZE"},
        SignCase{"Cream", Placed(ObjectKind::GateCream, 0, 20), "CREAM"},
        SignCase{"Nuts", Placed(ObjectKind::GateTopping, 2.5f, 20, Game::ToppingGateSettings{1}), "NUTS"},
        SignCase{"Pineapple", Placed(ObjectKind::GateTopping, 2.5f, 20, Game::ToppingGateSettings{6}), "PINEAPPLE"},
        SignCase{"Plate", Placed(ObjectKind::GatePlate, 0, 20), "PLATE"},
        SignCase{"Shape", Placed(ObjectKind::GateShape, 0, 20, Game::ShapeGateSettings{Game::GateShapeTag::Heart, 2}), "SHAPE"},
        SignCase{"Dough", Placed(ObjectKind::GateDough, 0, 20), "DONUT"},
        SignCase{"Pack", Placed(ObjectKind::Pack, 0, 20), "BOX"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
