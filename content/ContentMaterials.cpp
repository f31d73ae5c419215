/*
 * Fills one ContentMaterials value from colours written in the code. Small helpers create each
 * material by name and colour, then set what differs from a plain one: a texture with its repeat,
 * or a render mode. Juices returns its list, while AddHands appends to the set it is given; in
 * both, position in the list is the index a material is found by, so reordering entries changes
 * which one an index means.
 */
#include "content/ContentMaterials.h"

namespace Game {

namespace {

using engine::Color;
using engine::Material;
using engine::MaterialPtr;

MaterialPtr Solid(const std::string& name, Color color) {
    return Material::Create(name, color);
}

// A colour over a texture the renderer paints, repeated `repeat` times across the surface.
MaterialPtr Textured(const std::string& name, Color color, std::string texture, engine::vec2 repeat) {
    MaterialPtr m = Material::Create(name, color);
    m->mainTexture = std::move(texture);
    // With {6, 1} the texture is laid six times along its first direction and once along the
    // second.
    m->mainTextureScale = repeat;
    return m;
}

// Additive drawing adds this colour to what lies behind, so a darker colour gives a fainter glow,
// not a darker one.
MaterialPtr Glow(const std::string& name, Color color) {
    MaterialPtr m = Material::Create(name, color);
    m->renderMode = Material::RenderMode::Additive;
    return m;
}

// The list and kJuices must change together: a ninth entry would not compile, while a missing one
// would leave a null name, from which no std::string can be built.
std::vector<MaterialPtr> Juices() {
    // Index 3, the deep chocolate, is the better-donut glaze.
    const std::array<std::pair<const char*, Color>, ContentMaterials::kJuices> juices{{
        {"Juice_Strawberry", {1.0f, 0.62f, 0.78f, 1}},
        {"Juice_Lemon", {1.0f, 0.93f, 0.55f, 1}},
        {"Juice_Mint", {0.62f, 0.93f, 0.78f, 1}},
        {"Juice_Chocolate", {0.55f, 0.33f, 0.25f, 1}},
        {"Juice_Blueberry", {0.62f, 0.72f, 1.0f, 1}},
        {"Juice_Orange", {1.0f, 0.76f, 0.5f, 1}},
        {"Juice_Grape", {0.78f, 0.62f, 0.95f, 1}},
        {"Juice_Vanilla", {1.0f, 0.97f, 0.88f, 1}},
    }};
    std::vector<MaterialPtr> out;
    for (const auto& [name, color] : juices) out.push_back(Solid(name, color));
    return out;
}

// Expects both hand lists to be empty, since it appends: entry i of each then belongs to hand i.
void AddHands(ContentMaterials& m) {
    const std::array<Color, ContentMaterials::kHands> colors{{
        {1.0f, 0.8f, 0.68f, 1},   // classic glove
        {0.7f, 0.85f, 1.0f, 1},   // sky
        {0.78f, 1.0f, 0.75f, 1},  // lime
        {1.0f, 0.75f, 0.88f, 1},  // candy
        {0.88f, 0.78f, 1.0f, 1},  // lavender
        {1.0f, 0.92f, 0.6f, 1},   // gold, the default hand
    }};
    for (int i = 0; i < ContentMaterials::kHands; ++i) {
        Color c = colors[std::size_t(i)];
        m.hands.push_back(Solid("Hand_" + std::to_string(i), c));
        // The trail keeps its hand's colour at alpha 0.6, so sky's {0.7, 0.85, 1.0, 1} gives {0.7,
        // 0.85, 1.0, 0.6}; the transparent mode goes with that alpha.
        MaterialPtr trail = Solid("HandTrail_" + std::to_string(i), {c.r, c.g, c.b, 0.6f});
        trail->renderMode = Material::RenderMode::Transparent;
        m.handTrails.push_back(trail);
    }
}

}  // namespace

ContentMaterials ContentMaterials::Make() {
    ContentMaterials m;
    m.dough = Solid("Dough", {0.96f, 0.8f, 0.56f, 1});
    m.friedDough = Solid("Dough_Fried", {0.8f, 0.55f, 0.3f, 1});
    m.rawDough = Solid("Dough_Raw", {1.0f, 0.95f, 0.84f, 1});
    m.juices = Juices();
    m.cream = Solid("Cream_Strawberry", {1.0f, 0.82f, 0.88f, 1});
    // Toppings on rings repeat their grain several times around, so it keeps its size on screen.
    m.sprinkles = Textured("Sprinkles", {0.6f, 0.85f, 1.0f, 1}, "sprinkles", {6, 1});
    m.bunties = Solid("Bunties", {1.0f, 0.7f, 0.45f, 1});
    m.nuts = Textured("Nuts", {0.78f, 0.6f, 0.42f, 1}, "nuts", {5, 1});
    m.sugar = Textured("Sugar", {1, 1, 1, 1}, "sugar", {5, 1});
    m.cherry = Solid("Cherry", {0.95f, 0.3f, 0.4f, 1});
    m.kivi = Solid("Kivi", {0.6f, 0.85f, 0.4f, 1});
    m.pine = Solid("Pine", {1.0f, 0.88f, 0.35f, 1});
    m.plate = Solid("Plate", {0.97f, 0.97f, 1.0f, 1});
    AddHands(m);
    m.boxTextures = {"box_named", "box_plain", "box_stripes"};
    m.box = Solid("Box", {1.0f, 0.92f, 0.95f, 1});
    // Boxes start with the plain texture, read from the list, which must therefore be filled
    // first.
    m.box->mainTexture = m.boxTextures[1];
    m.blockColors = {Solid("Block_Mint", {0.7f, 0.95f, 0.85f, 1}), Solid("Block_Peach", {1.0f, 0.82f, 0.7f, 1}),
                     Solid("Block_Lilac", {0.85f, 0.78f, 1.0f, 1})};
    m.magnetGlow = Glow("MagnetGlow", {0.6f, 0.85f, 1.0f, 0.8f});
    m.hitSpark = Glow("HitSpark", {1.0f, 0.5f, 0.15f, 1});
    return m;
}

}  // namespace Game
