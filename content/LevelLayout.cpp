/*
 * Translates object kinds to and from the names used in level files, and answers small lookups on
 * settings and layouts. Both directions search one table, so a name that can be read is also the
 * name shown in error messages.
 */
#include "content/LevelLayout.h"

#include <array>
#include <utility>

namespace Game {

namespace {

// The size must match the number of rows. Too many rows do not compile, but too few leave entries
// with an empty name, which KindFromName would then match for an empty text.
constexpr std::array<std::pair<ObjectKind, std::string_view>, 26> kKindNames{{
    {ObjectKind::Donut, "donut"},
    {ObjectKind::Dough, "dough"},
    {ObjectKind::Cash, "cash"},
    {ObjectKind::ObstacleCube, "obstacle_cube"},
    {ObjectKind::ObstacleCharacter, "obstacle_character"},
    {ObjectKind::ObstacleBreakable, "obstacle_breakable"},
    {ObjectKind::Drop, "drop"},
    {ObjectKind::Sell, "sell"},
    {ObjectKind::Shop, "shop"},
    {ObjectKind::Thief, "thief"},
    {ObjectKind::Magnet, "magnet"},
    {ObjectKind::Unicorn, "unicorn"},
    {ObjectKind::Spinner, "spinner"},
    {ObjectKind::GateFry, "gate_fry"},
    {ObjectKind::GateJuice, "gate_juice"},
    {ObjectKind::GateCream, "gate_cream"},
    {ObjectKind::GateTopping, "gate_topping"},
    {ObjectKind::GatePlate, "gate_plate"},
    {ObjectKind::GateShape, "gate_shape"},
    {ObjectKind::GateDough, "gate_dough"},
    {ObjectKind::Pack, "pack"},
    {ObjectKind::FinishLine, "finish_line"},
    {ObjectKind::Customer, "customer"},
    {ObjectKind::EndLine, "end_line"},
    {ObjectKind::FinishCharacter, "finish_character"},
    {ObjectKind::EndingGate, "ending_gate"},
}};

}  // namespace

std::string_view KindName(ObjectKind kind) {
    for (const auto& [k, name] : kKindNames)
        if (k == kind) return name;
    return "unknown";
}

// The match is exact, including case. An unknown name gives an empty result, and the caller
// decides how to report it.
std::optional<ObjectKind> KindFromName(std::string_view name) {
    for (const auto& [kind, n] : kKindNames)
        if (n == name) return kind;
    return std::nullopt;
}

// Star leaves the switch for the shared return, which also covers a value outside the enum. With
// no default label, compilers can warn when a new shape is not handled.
std::string_view ShapeGateSettings::tag() const {
    switch (shape) {
        case GateShapeTag::Heart: return "Gate_Heart";
        case GateShapeTag::Starry: return "Gate_Starry";
        case GateShapeTag::Star: break;
    }
    return "Gate_Star";
}

// Plain has no mark of its own and gives an empty text.
std::string_view FinishCharacterSettings::nameMark() const {
    switch (character) {
        case FinishCharacterLook::Poppy: return "Poppy";
        case FinishCharacterLook::Squid: return "Squid";
        case FinishCharacterLook::Plain: break;
    }
    return "";
}

// The pointers lead into `objects` and keep its order. They stop being valid when the layout is
// destroyed or its vector reallocates, so the result should not be kept across changes to it.
std::vector<const PlacedObject*> LevelLayout::OfKind(ObjectKind kind) const {
    std::vector<const PlacedObject*> found;
    for (const PlacedObject& object : objects)
        if (object.kind == kind) found.push_back(&object);
    return found;
}

}  // namespace Game
