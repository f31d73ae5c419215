/*
 * Turns a placed object into an engine template with the right root name and builder. TemplateOf
 * maps the kind to both, RootName fills in names that depend on the settings, and TrackTemplate
 * binds the builder to the object and kit. The name is settled at once, while the builder runs
 * only when the template is built.
 */
#include "content/TrackTemplates.h"

#include <string>

#include "content/FinishAreaTemplates.h"
#include "content/TrackGates.h"
#include "content/TrackHazards.h"
#include "content/TrackPickups.h"

namespace Game {

namespace {

using Builder = void (*)(engine::GameObject&, const PlacedObject&, const TrackKit&);

struct KindTemplate {
    const char* rootName;  // empty: the name depends on the settings
    Builder build;
};

// The gate kinds and the pack share BuildGate, which gets the whole object and so can tell them
// apart by its kind. TrackTemplate passes the builder on without testing it, so a new kind needs a
// case here.
KindTemplate TemplateOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Donut:
        case ObjectKind::Dough: return {"", BuildPickup};
        case ObjectKind::Cash: return {"Cash", BuildCash};
        case ObjectKind::ObstacleCube: return {"CubeStand", BuildObstacleCube};
        case ObjectKind::ObstacleCharacter: return {"CharacterStand", BuildObstacleCharacter};
        case ObjectKind::ObstacleBreakable: return {"Obstacle_Wall", BuildObstacleBreakable};
        case ObjectKind::Drop: return {"Drop", BuildDrop};
        case ObjectKind::Sell: return {"Sell", BuildSell};
        case ObjectKind::Shop: return {"Shop", BuildShop};
        case ObjectKind::Thief: return {"Thief", BuildThief};
        case ObjectKind::Magnet: return {"Magnet", BuildMagnet};
        case ObjectKind::Unicorn: return {"Unicorn_Button", BuildUnicorn};
        case ObjectKind::Spinner: return {"Spinner", BuildSpinner};
        case ObjectKind::GateFry: return {"Gate_Fry", BuildGate};
        case ObjectKind::GateJuice: return {"Gate_Juice", BuildGate};
        case ObjectKind::GateCream: return {"Gate_Cream", BuildGate};
        case ObjectKind::GateTopping: return {"Gate_Topping", BuildGate};
        case ObjectKind::GatePlate: return {"Gate_Plate", BuildGate};
        case ObjectKind::GateShape: return {"Gate_Shape", BuildGate};
        case ObjectKind::GateDough: return {"Gate_Dough", BuildGate};
        case ObjectKind::Pack: return {"Pack", BuildGate};
        case ObjectKind::FinishLine: return {"FinishLine", BuildFinishLine};
        case ObjectKind::Customer: return {"Customer", BuildCustomer};
        case ObjectKind::EndLine: return {"EndLine", BuildEndLine};
        case ObjectKind::FinishCharacter: return {"", BuildFinishCharacter};
        case ObjectKind::EndingGate: return {"EndingGate", BuildEndingGate};
    }
    return {"", nullptr};
}

std::string RootName(const PlacedObject& object, const KindTemplate& t, const TrackKit& kit) {
    if (*t.rootName) return t.rootName;
    // Must come before the fallback, which reads pickup settings that only donuts and dough are
    // meant to carry.
    if (object.kind == ObjectKind::FinishCharacter) return FinishCharacterName(object);
    return PickupRootName(object, kit);
}

}  // namespace

engine::Template TrackTemplate(const PlacedObject& object, std::shared_ptr<const TrackKit> kit) {
    const KindTemplate t = TemplateOf(object.kind);
    // The object and the kit pointer are captured by value, so the template doesn't depend on the
    // caller's layout and keeps the kit alive. Moving the kit into the capture would be wrong:
    // RootName reads it in the same call, and the order in which arguments are evaluated is not
    // fixed.
    return engine::Template(RootName(object, t, *kit), [object, kit, build = t.build](engine::GameObject& root) {
        build(root, object, *kit);
    });
}

}  // namespace Game
