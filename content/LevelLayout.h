#pragma once
// What a level file holds once loaded and checked: the floor, the background and the objects placed
// on the track, each with the settings of its kind. The format is described in assets/levels/README.md.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

namespace Game {

// One kind per track template; the comment gives the tag the object's volume carries in play.
enum class ObjectKind {
    Donut,              // "Coin": a loose donut
    Dough,              // "Coin": a loose piece of raw dough (its name holds "Dough")
    Cash,               // "Cash"
    ObstacleCube,       // "Obstacle", named with "Cube"; its parent has the animation and a child 2
    ObstacleCharacter,  // "Obstacle", named with "Character"; its parent has the animation
    ObstacleBreakable,  // "Obstacle" whose children fall apart under the shield
    Drop,               // "Drop": a gap the hand hops over
    Sell,               // "Sell": its child 0 points where sold donuts fly
    Shop,               // "Shop"
    Thief,              // "Thief", holding the "ThiefHand"
    Magnet,             // "Magnet"
    Unicorn,            // "Unicorn_Button", with the unicorn prop's animation
    Spinner,            // a spinning decoration
    GateFry,            // gate tags all contain "Gate"
    GateJuice,
    GateCream,
    GateTopping,
    GatePlate,
    GateShape,        // "Gate_Star", "Gate_Heart" or "Gate_Starry"
    GateDough,        // the shape gate of index 6: dough becomes a donut
    Pack,             // "Pack"
    FinishLine,       // "FinishLine": the better-donut offer
    Customer,         // "Finish", with its "Target" handover point
    EndLine,          // "EndLine": the end of the track
    FinishCharacter,  // the character whose face is tagged "Face", eating at "TestCube"
    EndingGate,       // the gate that opens while the hand is inside
};

// The kind's name in level files ("gate_topping").
std::string_view KindName(ObjectKind kind);
// The kind a level file names, if there is one.
std::optional<ObjectKind> KindFromName(std::string_view name);

enum class Background { Pink, Green, Brown, Blue };
enum class Side { Left, Right };
enum class JuiceSide { Top, Bottom };
enum class GateShapeTag { Star, Heart, Starry };
enum class FinishCharacterLook { Plain, Poppy, Squid };

// Loose donuts and dough; the swing settings are those of the pickup's swing component.
struct PickupSettings {
    bool swing = false;      // m_stop
    float swingSpeed = 10;   // t, units per second
    float swingLength = 10;  // l
    float swingFrom = -5;    // posX, x of the left end
    bool turn = false;       // m_rotation
};

struct DropSettings {
    float length = 6;  // along the track
};

struct SellSettings {
    Side direction = Side::Right;  // where sold donuts fly
};

struct JuiceGateSettings {
    JuiceSide side = JuiceSide::Top;
    int material = 0;  // index into the shared donut materials
    // The juice gate's child index: 5 glazes the top, 3 the bottom.
    int childIndex() const { return side == JuiceSide::Top ? 5 : 3; }
};

// Toppings in file order: 0 bunties, 1 nuts, 2 sugar, 3 sprinkles, 4 cherry, 5 kiwi, 6 pineapple.
struct ToppingGateSettings {
    int topping = 0;
    // The topping gate's child index, 1 to 7.
    int childIndex() const { return topping + 1; }
};

struct ShapeGateSettings {
    GateShapeTag shape = GateShapeTag::Star;
    int shapeIndex = 1;  // the shape template handed to the chain's replacement
    // The gate's tag ("Gate_Star", "Gate_Heart", "Gate_Starry").
    std::string_view tag() const;
};

// The spinning decoration's settings, degrees per second per unit of speed about each local axis.
struct SpinnerSettings {
    float speed = 50;
    glm::vec3 axes{0, 0, 1};  // rotaionAngles
};

struct FinishCharacterSettings {
    FinishCharacterLook character = FinishCharacterLook::Plain;
    // The text the character root's name carries ("", "Poppy", "Squid").
    std::string_view nameMark() const;
};

struct NoSettings {};

using ObjectSettings =
    std::variant<NoSettings, PickupSettings, DropSettings, SellSettings, JuiceGateSettings,
                 ToppingGateSettings, ShapeGateSettings, SpinnerSettings, FinishCharacterSettings>;

struct PlacedObject {
    ObjectKind kind = ObjectKind::Donut;
    glm::vec3 position{0, 0, 0};
    float rotationY = 0;  // degrees about the vertical axis
    ObjectSettings settings;

    // The settings of this object's kind; throws std::bad_variant_access for another kind's.
    template <typename T>
    const T& Settings() const {
        return std::get<T>(settings);
    }
};

struct LevelLayout {
    std::string file;  // the file's name, as error messages give it
    float floorLength = 0;
    Background background = Background::Pink;
    std::vector<PlacedObject> objects;

    // The objects of one kind, in file order.
    std::vector<const PlacedObject*> OfKind(ObjectKind kind) const;
};

}  // namespace Game
