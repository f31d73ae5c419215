/*
 * Creates the materials and donut templates that the builders of one level share. Make fills a
 * fresh kit field by field through three small helpers, for opaque, see-through and glowing
 * materials, and hands it out as a pointer to const. That const guards the kit's fields, not the
 * materials they point to, so a change made to a material shows wherever the same pointer is used.
 */
#include "content/TrackKit.h"

#include "content/DonutTemplates.h"

namespace Game {

namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPtr;

MaterialPtr Solid(const char* name, Color c) { return Material::Create(name, c); }

// The colour's alpha sets how much shows through: the curtains made here use 0.55, so a little
// under half of what lies behind stays visible.
MaterialPtr SeeThrough(const char* name, Color c) {
    MaterialPtr m = Material::Create(name, c);
    m->renderMode = Material::RenderMode::Transparent;
    return m;
}

// Additive drawing adds the colour to what is behind it, so it can only brighten the picture, and
// a black material would not show at all.
MaterialPtr Glowing(const char* name, Color c) {
    MaterialPtr m = Material::Create(name, c);
    m->renderMode = Material::RenderMode::Additive;
    return m;
}

}  // namespace

std::shared_ptr<const TrackKit> TrackKit::Make() {
    // Kept non-const until it is filled. A material field not set below would stay empty, so a new
    // one in the struct needs its line here.
    auto kit = std::make_shared<TrackKit>();
    auto donut = std::make_shared<const ContentMaterials>(ContentMaterials::Make());
    kit->donut = donut;
    // Built from the same materials object the kit keeps, so donut templates and anything coloured
    // from kit->donut match. Callers look templates up by shape index.
    kit->donutShapes = MakeDonutShapes(donut);

    kit->floor = Solid("Track_Floor", {0.98f, 0.96f, 0.97f, 1});
    // The position is the Background index: 0 pink, 1 green, 2 brown, 3 blue. Reordering would
    // swap the colours between backgrounds.
    kit->edges = {Solid("Track_Edge_Pink", {1.0f, 0.72f, 0.86f, 1}), Solid("Track_Edge_Green", {0.7f, 0.92f, 0.72f, 1}),
                  Solid("Track_Edge_Brown", {0.86f, 0.7f, 0.55f, 1}), Solid("Track_Edge_Blue", {0.62f, 0.82f, 1.0f, 1})};
    kit->hole = Solid("Track_Hole", {0.16f, 0.1f, 0.18f, 1});
    kit->cash = Solid("Track_Cash", {0.55f, 0.9f, 0.55f, 1});
    kit->magnet = Solid("Track_Magnet", {0.95f, 0.35f, 0.4f, 1});
    kit->danger = Solid("Track_Danger", {0.9f, 0.15f, 0.2f, 1});
    // Also colours the rims of drops and the thief's mask, so a new colour here reaches beyond the
    // obstacles.
    kit->dangerStripe = Solid("Track_DangerStripe", {0.12f, 0.1f, 0.12f, 1});
    kit->steel = Solid("Track_Steel", {0.72f, 0.75f, 0.8f, 1});
    kit->brick = Solid("Track_Brick", {0.8f, 0.32f, 0.28f, 1});
    kit->sell = Solid("Track_Sell", {0.6f, 0.9f, 0.75f, 1});
    kit->shop = Solid("Track_Shop", {0.75f, 0.8f, 1.0f, 1});
    kit->thief = Solid("Track_Thief", {0.45f, 0.4f, 0.55f, 1});
    kit->skin = Solid("Track_Skin", {1.0f, 0.84f, 0.72f, 1});
    kit->unicorn = Solid("Track_Unicorn", {1.0f, 0.97f, 1.0f, 1});
    // Shared with the shop's awning, the unicorn's stick and the spinner's swirl.
    kit->unicornMane = Solid("Track_UnicornMane", {0.85f, 0.7f, 1.0f, 1});
    kit->rod = Solid("Track_Rod", {1.0f, 0.85f, 0.6f, 1});
    kit->spinner = Solid("Track_Spinner", {1.0f, 0.8f, 0.9f, 1});
    kit->gateFrame = Solid("Track_GateFrame", {1.0f, 1.0f, 1.0f, 1});
    kit->fry = SeeThrough("Track_Fry", {1.0f, 0.7f, 0.35f, 0.55f});
    kit->shape = SeeThrough("Track_Shape", {0.8f, 0.7f, 1.0f, 0.55f});
    kit->dough = SeeThrough("Track_Dough", {1.0f, 0.9f, 0.7f, 0.55f});
    kit->pack = SeeThrough("Track_Pack", {1.0f, 0.85f, 0.92f, 0.55f});
    kit->finishLine = Solid("Track_FinishLine", {1.0f, 0.9f, 0.4f, 1});
    kit->counter = Solid("Track_Counter", {0.95f, 0.8f, 0.7f, 1});
    kit->customer = Solid("Track_Customer", {0.6f, 0.75f, 1.0f, 1});
    kit->flash = Glowing("Track_Flash", {1.0f, 1.0f, 0.85f, 0.8f});
    kit->cannon = Solid("Track_Cannon", {0.95f, 0.55f, 0.7f, 1});
    kit->confetti = Glowing("Track_Confetti", {1.0f, 0.75f, 0.9f, 1});
    kit->endLine = Solid("Track_EndLine", {0.9f, 0.9f, 1.0f, 1});
    kit->lights = Glowing("Track_Lights", {1.0f, 0.95f, 0.6f, 1});
    kit->character = Solid("Track_Character", {0.7f, 0.92f, 0.85f, 1});
    kit->face = Solid("Track_Face", {1.0f, 0.9f, 0.85f, 1});
    kit->crumbs = Solid("Track_Crumbs", {0.95f, 0.8f, 0.6f, 1});
    kit->text = Solid("Track_Text", {1.0f, 1.0f, 1.0f, 1});
    // Dark enough under full light that white text on it keeps a contrast of well over 4.5:1.
    kit->sign = Solid("Track_Sign", {0.42f, 0.12f, 0.32f, 1});
    kit->endingGate = Solid("Track_EndingGate", {1.0f, 0.75f, 0.85f, 1});
    kit->sparkle = Glowing("Track_Sparkle", {1.0f, 1.0f, 1.0f, 1});
    return kit;
}

}  // namespace Game
