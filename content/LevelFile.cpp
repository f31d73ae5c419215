/*
 * Turns the text of a level file into a LevelLayout, or throws at the first thing that is not
 * valid. LoadLevelFile reads the bytes and passes them to ParseLevelText, which checks the
 * top-level fields first because the floor length is needed to judge object positions. Each entry
 * of the object array then goes through ReadObject, which picks the settings reader by kind. Rules
 * about the level as a whole, such as how many end lines it has, are checked last, when every
 * object is in the layout.
 */
#include "content/LevelFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/LevelFieldReader.h"
#include "content/LevelJson.h"

namespace Game {

namespace {

using nlohmann::json;
using Limits = LevelFileLimits;

// The defaults of PickupSettings serve as the fallbacks, so a field left out of the file keeps its
// default.
PickupSettings ReadPickup(LevelFieldReader& in) {
    PickupSettings s;
    s.swing = in.Bool("swing", s.swing);
    s.swingSpeed = in.Number("swingSpeed", 0, 100, s.swingSpeed);
    // The swing folds its offset back every swingLength, so a zero length has no meaning.
    s.swingLength = in.Number("swingLength", 0.1f, 2 * Limits::kFloorHalfWidth, s.swingLength);
    s.swingFrom = in.Number("swingFrom", -Limits::kFloorHalfWidth, Limits::kFloorHalfWidth, s.swingFrom);
    s.turn = in.Bool("turn", s.turn);
    // After a fault some of these values are fallbacks, and the checks across fields would judge
    // numbers the file does not hold.
    if (!in.ok()) return s;
    // The swing covers swingFrom to swingFrom + swingLength. From -5 with a length of 16 it would
    // reach 11, past the edge at 10; a length of 15 just fits.
    if (s.swingFrom + s.swingLength > Limits::kFloorHalfWidth)
        in.Fail("swingLength", "the swing would leave the floor (x from " + ShownNumber(s.swingFrom) +
                                   " to " + ShownNumber(s.swingFrom + s.swingLength) + ")");
    // The pickup turns only once its offset passes 9.8, and the turn is what stops the swing on pickup.
    constexpr float kTurnOffset = 9.8f;
    if (s.turn && s.swingLength <= kTurnOffset)
        in.Fail("turn",
                "a pickup turns only on a swing longer than 9.8, this one is " + ShownNumber(s.swingLength));
    return s;
}

// Texts given to Choice are cast by index straight to the enum, so their order must match the
// enum's values. For a sell object, "right" gives 1, and so does leaving the direction out. Faults
// stay in the reader, and the settings returned may hold fallbacks until the caller calls Finish.
ObjectSettings ReadSettings(ObjectKind kind, LevelFieldReader& in) {
    switch (kind) {
        case ObjectKind::Donut:
        case ObjectKind::Dough: return ReadPickup(in);
        case ObjectKind::Drop: return DropSettings{in.Number("length", 1, 30, DropSettings{}.length)};
        case ObjectKind::Sell: return SellSettings{Side(in.Choice("direction", {"left", "right"}, 1))};
        case ObjectKind::GateJuice: {
            JuiceGateSettings s;
            s.side = JuiceSide(in.Choice("side", {"top", "bottom"}));
            s.material = in.Int("material", 0, Limits::kDonutMaterials - 1);
            return s;
        }
        case ObjectKind::GateTopping: return ToppingGateSettings{in.Int("topping", 0, Limits::kToppings - 1)};
        case ObjectKind::GateShape: {
            ShapeGateSettings s;
            s.shape = GateShapeTag(in.Choice("shape", {"star", "heart", "starry"}));
            s.shapeIndex = in.Int("shapeIndex", 0, Limits::kShapeTemplates - 1, s.shapeIndex);
            return s;
        }
        case ObjectKind::Spinner: {
            SpinnerSettings s;
            s.speed = in.Number("speed", -1000, 1000, s.speed);
            s.axes = in.Vec3("axes", s.axes);
            return s;
        }
        case ObjectKind::FinishCharacter:
            return FinishCharacterSettings{
                FinishCharacterLook(in.Choice("character", {"plain", "poppy", "squid"}, 0))};
        // These kinds ask for no fields of their own, so a "topping" on a cash object is refused
        // as unknown by Finish.
        default: return NoSettings{};
    }
}

// The bounds are inclusive: on a floor of length 100, z = 100 passes and z = 100.5 does not. Each
// axis is tested only while no fault is recorded, so a missing position, which reads as zero, is
// reported as missing and the first axis off the floor is the one named.
void CheckOnFloor(LevelFieldReader& in, glm::vec3 p, float floorLength) {
    auto check = [&](const char* axis, float v, float lo, float hi) {
        if (in.ok() && (v < lo || v > hi))
            in.Fail("position", std::string(axis) + " " + ShownNumber(v) + " is off the floor (" +
                                    ShownNumber(lo) + " to " + ShownNumber(hi) + ")");
    };
    check("x", p.x, -Limits::kFloorHalfWidth, Limits::kFloorHalfWidth);
    check("y", p.y, 0, Limits::kMaxHeight);
    check("z", p.z, 0, floorLength);
}

PlacedObject ReadObject(const json& value, const std::string& file, const std::string& path,
                        float floorLength) {
    if (!value.is_object()) throw LevelFileError(file, path, "expected an object, got " + ShownValue(value));
    // This first reader only finds the kind, which decides what other fields are allowed. It ends
    // with ThrowIfFailed because Finish would refuse every field except "kind".
    LevelFieldReader in(value, file, path, "an object");
    std::string name = in.Text("kind");
    in.ThrowIfFailed();
    std::optional<ObjectKind> kind = KindFromName(name);
    if (!kind) throw LevelFileError(file, in.FieldPath("kind"), "unknown kind " + ShownValue(json(name)));

    // "an obstacle_cube", "an end_line", but "a unicorn".
    bool vowel = std::string_view("aeio").find(name.front()) != std::string_view::npos;
    LevelFieldReader fields(value, file, path, (vowel ? "an " : "a ") + name);
    // The value is already known; asking again puts "kind" on this reader's list, without which
    // Finish would call it unknown.
    fields.Text("kind");
    PlacedObject object;
    object.kind = *kind;
    object.position = fields.Vec3("position");
    CheckOnFloor(fields, object.position, floorLength);
    object.rotationY = fields.Number("rotationY", -360, 360, 0);
    object.settings = ReadSettings(*kind, fields);
    fields.Finish();
    return object;
}

// The finish needs one end of the track and one character to eat; a second offer line would show the
// better-donut offer twice.
void CheckCounts(const LevelLayout& layout) {
    struct Rule {
        ObjectKind kind;
        bool required;
    };
    for (Rule rule : {Rule{ObjectKind::EndLine, true}, Rule{ObjectKind::FinishCharacter, true},
                      Rule{ObjectKind::FinishLine, false}}) {
        // Holds the index of the first match, or -1. With end lines at objects[2] and objects[7],
        // the error is placed at objects[7] and points back to objects[2].
        int first = -1;
        for (int i = 0; i < int(layout.objects.size()); ++i) {
            if (layout.objects[i].kind != rule.kind) continue;
            if (first >= 0)
                throw LevelFileError(layout.file, "objects[" + std::to_string(i) + "].kind",
                                     "a level holds one " + std::string(KindName(rule.kind)) +
                                         ", and objects[" + std::to_string(first) + "] is one already");
            first = i;
        }
        if (rule.required && first < 0)
            throw LevelFileError(layout.file, "objects",
                                 "a level needs one " + std::string(KindName(rule.kind)));
    }
}

}  // namespace

LevelLayout ParseLevelText(std::string_view text, const std::string& fileName) {
    json root = ParseLevelJson(text, fileName);
    if (!root.is_object()) throw LevelFileError(fileName, "", "expected a JSON object at the top");

    LevelLayout layout;
    layout.file = fileName;
    LevelFieldReader in(root, fileName, "", "a level");
    // The lower and upper bounds are equal, so this only checks the format and the result is not
    // needed.
    in.Int("format", Limits::kFormat, Limits::kFormat);
    layout.floorLength = in.Number("floorLength", Limits::kMinFloorLength, Limits::kMaxFloorLength);
    layout.background = Background(in.Int("background", 0, 3));
    const json* objects = in.Array("objects");
    // This must come before `objects` is used: the pointer is null if the array was missing or of
    // the wrong type, and Finish throws in that case. It also makes sure floorLength is a checked
    // value before any object is placed by it.
    in.Finish();
    if (objects->size() > std::size_t(Limits::kMaxObjects))
        throw LevelFileError(fileName, "objects",
                             "a level holds at most " + std::to_string(Limits::kMaxObjects) + " objects, this one has " +
                                 std::to_string(objects->size()));

    // The index goes into the path, so faults read like "objects[3].position". The first bad
    // object ends the load.
    for (std::size_t i = 0; i < objects->size(); ++i)
        layout.objects.push_back(
            ReadObject((*objects)[i], fileName, "objects[" + std::to_string(i) + "]", layout.floorLength));
    CheckCounts(layout);
    return layout;
}

LevelLayout LoadLevelFile(const std::filesystem::path& path) {
    std::string name = path.filename().string();
    // Binary mode passes the bytes on as stored, with no newline translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw LevelFileError(name, "",
                             std::string("cannot read ") + path.string() + ": " + std::strerror(errno));
    // Refused before reading, so a huge file costs no memory.
    std::error_code ec;
    // If the size cannot be found, this check is skipped and the same limit is applied by
    // ParseLevelJson once the text is in memory.
    if (auto size = std::filesystem::file_size(path, ec); !ec && size > kLevelJsonLimits.maxBytes)
        throw LevelFileError(name, "", "longer than " + std::to_string(kLevelJsonLimits.maxBytes) + " bytes (" +
                                           std::to_string(size) + ")");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw LevelFileError(name, "", "cannot read " + path.string());
    return ParseLevelText(text.str(), name);
}

}  // namespace Game
