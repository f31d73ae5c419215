// Loading level files: the shipped example, the defaults of optional settings, and the refusal of
// every kind of broken file with a message naming the file, the object and the field.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/LevelFile.h"
#include "tests/support/TempFolder.h"

namespace Game {
namespace {

// Runs the level reader through its two entrances: LoadLevelFile for a path on disk, and
// ParseLevelText for text in memory plus the file name to use in messages. Most levels are built
// as strings, where LevelWith and ManyDonuts wrap a valid level around the part under test, so
// that one deviation decides the outcome. Good levels are checked through the typed settings of
// their objects. Broken ones go through a table of texts and exact messages, which ErrorOf turns
// into a plain string comparison. The shipped levels are found from a source folder fixed at
// compile time, so the working directory of the test run does not matter.
const std::filesystem::path kLevelsFolder =
    std::filesystem::path(GLIMMERBAKE_SOURCE_DIR) / "assets" / "levels";

// A valid level whose objects[2] is `object` (two donuts before it, the required finish after it).
std::string LevelWith(const std::string& object) {
    return R"({"format": 1, "floorLength": 300, "background": 1, "objects": [
        {"kind": "donut", "position": [0, 0.4, 10]},
        {"kind": "donut", "position": [0, 0.4, 14]},
        )" +
           object + R"(,
        {"kind": "end_line", "position": [0, 0, 270]},
        {"kind": "finish_character", "position": [0, 0, 290]}]})";
}

// A valid level but for holding `count` donuts besides its end line and finish character.
std::string ManyDonuts(int count) {
    // The total is count + 2, so 999 donuts give 1001 objects, one past the limit of 1000.
    std::string objects;
    // Each donut brings its own trailing comma, which is valid only because the end line always
    // follows; with a count of 0 the text is still valid JSON.
    for (int i = 0; i < count; ++i) objects += R"({"kind": "donut", "position": [0, 0.4, 20]},)";
    return R"({"format": 1, "floorLength": 300, "background": 1, "objects": [)" + objects +
           R"({"kind": "end_line", "position": [0, 0, 270]}, {"kind": "finish_character", "position": [0, 0, 290]}]})";
}

// Turns the outcome of a parse into text, so that a table row can compare it with one EXPECT_EQ.
// Only LevelFileError is caught; an exception of another type leaves the function and fails the
// test, as the parser is expected to wrap what its JSON library throws.
std::string ErrorOf(const std::string& text) {
    try {
        // The file name given here is the prefix that every message in the table starts with, and
        // the two must change together.
        ParseLevelText(text, "level_03.json");
    } catch (const LevelFileError& e) {
        return e.what();
    }
    // No expected message equals this, so a broken level that parses shows up as a readable
    // mismatch.
    return "(accepted)";
}

TEST(LevelFile, ShippedExampleLoadsWithItsSettings) {
    // The one test that reads a real asset, so an edit to level_01.json that moves, adds or
    // removes objects has to be matched by the indices and counts below.
    LevelLayout level = LoadLevelFile(kLevelsFolder / "level_01.json");
    // The level keeps the bare file name, without the folder it was loaded from.
    EXPECT_EQ(level.file, "level_01.json");
    EXPECT_FLOAT_EQ(level.floorLength, 300);
    EXPECT_EQ(level.background, Background::Pink);
    // ASSERT rather than EXPECT, because the lines below index up to objects[14] and a shorter
    // list would be read out of bounds if the test went on.
    ASSERT_EQ(level.objects.size(), 20u);

    const PlacedObject& swinging = level.objects[2];
    EXPECT_EQ(swinging.kind, ObjectKind::Donut);
    // Comparing two glm::vec3 with == is exact in each component, so the 0.4 has to arrive as the
    // very same float as 0.4f.
    EXPECT_EQ(swinging.position, glm::vec3(-5, 0.4f, 40));
    EXPECT_TRUE(swinging.Settings<PickupSettings>().swing);
    EXPECT_TRUE(swinging.Settings<PickupSettings>().turn);

    // Side and material together go with a child of the gate: top with material 2 is child 5 here,
    // and the defaults test pins a second pair, bottom with material 7 as child 3.
    const auto& juice = level.objects[4].Settings<JuiceGateSettings>();
    EXPECT_EQ(juice.side, JuiceSide::Top);
    EXPECT_EQ(juice.material, 2);
    EXPECT_EQ(juice.childIndex(), 5);
    // Topping 4 is the cherry, which the topping gate knows as child 5.
    EXPECT_EQ(level.objects[5].Settings<ToppingGateSettings>().childIndex(), 5);
    EXPECT_EQ(level.objects[13].Settings<ShapeGateSettings>().tag(), "Gate_Heart");
    EXPECT_FLOAT_EQ(level.objects[14].rotationY, 90);
    EXPECT_EQ(level.OfKind(ObjectKind::Customer).size(), 2u);
    EXPECT_EQ(level.OfKind(ObjectKind::EndLine).size(), 1u);
}

TEST(LevelFile, OptionalSettingsTakeTheirDefaults) {
    // Six objects go in as one string and take objects[2] to objects[7], which gives the indices
    // used below. Each leaves out its optional fields but keeps the required ones: the shape of a
    // gate_shape, and the side and material of a gate_juice.
    LevelLayout level = ParseLevelText(LevelWith(R"({"kind": "dough", "position": [0, 0, 20]},
                     {"kind": "drop", "position": [0, 0, 30]},
                     {"kind": "sell", "position": [7, 0, 40]},
                     {"kind": "gate_shape", "position": [0, 0, 50], "shape": "starry"},
                     {"kind": "spinner", "position": [-8, 2, 60]},
                     {"kind": "gate_juice", "position": [0, 0, 70], "side": "bottom", "material": 7})"),
                                       "bonus_01.json");
    EXPECT_EQ(level.background, Background::Green);
    const auto& pickup = level.objects[2].Settings<PickupSettings>();
    EXPECT_FALSE(pickup.swing);
    // The swing values are filled in even though swing itself is false. Together they describe a
    // path from x -5 to x 5, inside the floor's -10 to 10, and the length of 10 is just above the
    // 9.8 that a turning pickup needs. Changing a default could therefore make a level that only
    // sets swing or turn invalid.
    EXPECT_FLOAT_EQ(pickup.swingSpeed, 10);
    EXPECT_FLOAT_EQ(pickup.swingLength, 10);
    EXPECT_FLOAT_EQ(pickup.swingFrom, -5);
    EXPECT_FALSE(pickup.turn);
    EXPECT_FLOAT_EQ(level.objects[3].Settings<DropSettings>().length, 6);
    EXPECT_EQ(level.objects[4].Settings<SellSettings>().direction, Side::Right);
    // With no shapeIndex in the text, a starry gate gets 1.
    EXPECT_EQ(level.objects[5].Settings<ShapeGateSettings>().shapeIndex, 1);
    EXPECT_EQ(level.objects[5].Settings<ShapeGateSettings>().tag(), "Gate_Starry");
    EXPECT_FLOAT_EQ(level.objects[6].Settings<SpinnerSettings>().speed, 50);
    EXPECT_EQ(level.objects[6].Settings<SpinnerSettings>().axes, glm::vec3(0, 0, 1));
    EXPECT_EQ(level.objects[7].Settings<JuiceGateSettings>().childIndex(), 3);
    // The last object is the finish character that LevelWith appends, which names no character and
    // so has an empty mark.
    EXPECT_EQ(level.objects.back().Settings<FinishCharacterSettings>().nameMark(), "");
    // This is the first of LevelWith's own donuts, which gives no rotationY.
    EXPECT_FLOAT_EQ(level.objects[0].rotationY, 0);
}

TEST(LevelFile, EveryKindHasAFileName) {
    // Walks the enum by number, which works only while its values run from 0 without gaps and
    // EndingGate stays the last one. A kind added after it would not be visited until this bound
    // moves.
    for (int k = 0; k <= int(ObjectKind::EndingGate); ++k) {
        auto kind = ObjectKind(k);
        std::string name(KindName(kind));
        // A round trip: the name written for a kind must read back as that same kind, so two kinds
        // cannot share a name.
        EXPECT_EQ(KindFromName(name), kind) << name;
        std::string object = R"({"kind": ")" + name + R"(", "position": [0, 0, 100])";
        // These three kinds have required fields beyond kind and position, and without them the
        // parse below would be refused. A new kind with a required field needs a line of its own
        // here.
        if (kind == ObjectKind::GateJuice) object += R"(, "side": "top", "material": 0)";
        if (kind == ObjectKind::GateTopping) object += R"(, "topping": 0)";
        if (kind == ObjectKind::GateShape) object += R"(, "shape": "star")";
        object += "}";
        // The level around it already holds the one end line and finish character allowed.
        if (kind == ObjectKind::EndLine || kind == ObjectKind::FinishCharacter) continue;
        // The names have already been checked for every kind; this shows that a minimal object of
        // the kind is accepted too. Its z of 100 lies well within the floor length of 300.
        EXPECT_NO_THROW(ParseLevelText(LevelWith(object), "level_01.json")) << name;
    }
    // Names are matched with their case, and an unknown one gives an empty optional instead of an
    // exception.
    EXPECT_EQ(KindFromName("Donut"), std::nullopt);
}

TEST(LevelFile, MissingFileNamesTheFileAndTheCause) {
    // Nothing is written into this folder, so the path asked for below does not exist.
    testing_support::TempFolder folder;
    try {
        LoadLevelFile(folder / "level_09.json");
        // Reached only when nothing was thrown. FAIL records the failure and returns from the
        // test, so the catch below does not swallow it.
        FAIL() << "a missing file loaded";
    } catch (const LevelFileError& e) {
        // The error's file is the bare name, while the message also gives the full path that was
        // tried, followed by the system's own text for a missing file.
        EXPECT_EQ(e.file(), "level_09.json");
        EXPECT_EQ(std::string(e.what()), "level_09.json: cannot read " + (folder / "level_09.json").string() +
                                             ": No such file or directory");
    }
}

// The same level as the table's ToppingOutOfRange row, here checked part by part. The table sees
// the parts joined by colons: "level_03.json: objects[2].topping: expected an integer 0-6, got 9".
TEST(LevelFile, ErrorCarriesFileFieldAndReasonApart) {
    try {
        ParseLevelText(LevelWith(R"({"kind": "gate_topping", "position": [0, 0, 50], "topping": 9})"),
                       "level_03.json");
        FAIL() << "a topping of 9 was accepted";
    } catch (const LevelFileError& e) {
        EXPECT_EQ(e.file(), "level_03.json");
        EXPECT_EQ(e.field(), "objects[2].topping");
        EXPECT_EQ(e.reason(), "expected an integer 0-6, got 9");
    }
}

// One row of the table: a level text that must be refused and the complete message it must give.
struct BrokenFile {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* label;
    std::string text;
    // Compared in full, so rewording a message in the parser means editing its rows here.
    // Positions count from 1: in BadJson the third line has two spaces, the 12 characters of
    // "background" with its quotes, and a space, so the stray 0 is at column 16. The syntax errors
    // also quote the JSON library's own wording, and an update of the library may change them.
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenFile. Without it, a failure would print the raw bytes of the struct instead of the label.
void PrintTo(const BrokenFile& c, std::ostream* out) { *out << c.label; }

// Needs no set-up of its own; it only ties the parameter type to the test body and the table.
class BrokenLevelFile : public testing::TestWithParam<BrokenFile> {};

// Runs once for each row. A text may break several rules at once, and then the expected message
// also fixes which check comes first: FloorTooShort has no end line either, yet its floorLength is
// reported, and TyposBeatMissing names the unknown "toping" before the missing "topping".
TEST_P(BrokenLevelFile, IsRefusedWithItsExactMessage) {
    EXPECT_EQ(ErrorOf(GetParam().text), GetParam().message);
}

// Has no braces, so that a row can add them along with further fields, each starting with a comma.
// KeyGivenTwice uses this to repeat floorLength.
const std::string kTop = R"("format": 1, "floorLength": 300, "background": 0)";

// Some rows rest on arithmetic. DeepWrongTypedField: the level, its objects array and the object
// are three levels deep, so the 14th bracket opens level 17; the first bracket is at column 69,
// hence column 82. SwingOffTheFloor: from 5 plus the default length 10 ends at 15, past the edge
// at 10. TurnOnShortSwing: -5 plus 8 stays on the floor, so only the turn is refused. HugeInteger:
// the quoted text is cut after 160 characters, 25 of wording and 135 nines. TwoEndLines adds one
// end line, so LevelWith's own, now objects[3], is the duplicate.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevelFile,
    testing::Values(
        BrokenFile{"BadJson", "{\"format\": 1,\n  \"floorLength\": 300,\n  \"background\" 0}",
                   "level_03.json: not valid JSON at line 3, column 16: syntax error while parsing object "
                   "separator - unexpected number literal; expected ':'"},
        BrokenFile{"EmptyFile", "",
                   "level_03.json: not valid JSON at line 1, column 1: syntax error while parsing value - "
                   "unexpected end of input; expected '[', '{', or a literal"},
        BrokenFile{"KeyGivenTwice", "{" + kTop + R"(, "floorLength": 200, "objects": []})",
                   "level_03.json: floorLength: given twice"},
        BrokenFile{"KeyGivenTwiceInAnObject",
                   LevelWith(R"({"kind": "spinner", "position": [0, 0, 50], "axes": [0, 1, 0]},
                   {"kind": "cash", "position": [0, 0, 60], "position": [0, 0, 70]})"),
                   "level_03.json: objects[3].position: given twice"},
        BrokenFile{"DeepWrongTypedField",
                   LevelWith(R"({"kind": "gate_topping", "position": [0, 0, 50], "topping": )" +
                             std::string(70000, '[') + std::string(70000, ']') + "}"),
                   "level_03.json: nested deeper than 16 levels at line 4, column 82"},
        BrokenFile{"NumberPastDouble", LevelWith(R"({"kind": "cash", "position": [0, 0, 1e400]})"),
                   "level_03.json: holds a number too large to read: number overflow parsing '1e400'"},
        BrokenFile{"HugeInteger", LevelWith(R"({"kind": "cash", "position": [0, 0, )" + std::string(5000, '9') + "]}"),
                   "level_03.json: holds a number too large to read: number overflow parsing '" +
                       std::string(135, '9') + "..."},
        BrokenFile{"TooManyObjects", ManyDonuts(999),
                   "level_03.json: objects: a level holds at most 1000 objects, this one has 1001"},
        BrokenFile{"TopNotObject", "[1, 2]", "level_03.json: expected a JSON object at the top"},
        BrokenFile{"WrongFormat", R"({"format": 2, "floorLength": 300, "background": 0, "objects": []})",
                   "level_03.json: format: expected an integer 1, got 2"},
        BrokenFile{"FloorTooShort", R"({"format": 1, "floorLength": 20, "background": 0, "objects": []})",
                   "level_03.json: floorLength: expected a number from 60 to 5000, got 20"},
        BrokenFile{"MissingFloor", R"({"format": 1, "background": 0, "objects": []})",
                   "level_03.json: floorLength: required, but missing"},
        BrokenFile{"BackgroundOutOfRange",
                   R"({"format": 1, "floorLength": 300, "background": 4, "objects": []})",
                   "level_03.json: background: expected an integer 0-3, got 4"},
        BrokenFile{
            "TopTypo", "{" + kTop + R"(, "object": []})",
            "level_03.json: object: unknown field (a level takes format, floorLength, background, objects)"},
        BrokenFile{"ObjectsNotArray", "{" + kTop + R"(, "objects": {}})",
                   "level_03.json: objects: expected an array, got {}"},
        BrokenFile{"ObjectNotObject", LevelWith("7"), "level_03.json: objects[2]: expected an object, got 7"},
        BrokenFile{"MissingKind", LevelWith(R"({"position": [0, 0, 50]})"),
                   "level_03.json: objects[2].kind: required, but missing"},
        BrokenFile{"KindNotText", LevelWith(R"({"kind": 3, "position": [0, 0, 50]})"),
                   "level_03.json: objects[2].kind: expected a text, got 3"},
        BrokenFile{"UnknownKind", LevelWith(R"({"kind": "gate_toping", "position": [0, 0, 50]})"),
                   "level_03.json: objects[2].kind: unknown kind \"gate_toping\""},
        BrokenFile{"ToppingOutOfRange",
                   LevelWith(R"({"kind": "gate_topping", "position": [0, 0, 50], "topping": 9})"),
                   "level_03.json: objects[2].topping: expected an integer 0-6, got 9"},
        BrokenFile{"ToppingAsText",
                   LevelWith(R"({"kind": "gate_topping", "position": [0, 0, 50], "topping": "two"})"),
                   "level_03.json: objects[2].topping: expected an integer 0-6, got \"two\""},
        BrokenFile{"ToppingWithDecimals",
                   LevelWith(R"({"kind": "gate_topping", "position": [0, 0, 50], "topping": 2.0})"),
                   "level_03.json: objects[2].topping: expected an integer 0-6, got 2.0"},
        BrokenFile{"ToppingNegative",
                   LevelWith(R"({"kind": "gate_topping", "position": [0, 0, 50], "topping": -1})"),
                   "level_03.json: objects[2].topping: expected an integer 0-6, got -1"},
        BrokenFile{"TyposBeatMissing",
                   LevelWith(R"({"kind": "gate_topping", "position": [0, 0, 50], "toping": 3})"),
                   "level_03.json: objects[2].toping: unknown field (a gate_topping takes kind, position, "
                   "rotationY, topping)"},
        BrokenFile{"FieldOfAnotherKind",
                   LevelWith(R"({"kind": "cash", "position": [0, 0, 50], "swing": true})"),
                   "level_03.json: objects[2].swing: unknown field (a cash takes kind, position, rotationY)"},
        BrokenFile{
            "JuiceSide",
            LevelWith(R"({"kind": "gate_juice", "position": [0, 0, 50], "side": "up", "material": 1})"),
            "level_03.json: objects[2].side: expected \"top\" or \"bottom\", got \"up\""},
        BrokenFile{"JuiceWithoutMaterial",
                   LevelWith(R"({"kind": "gate_juice", "position": [0, 0, 50], "side": "top"})"),
                   "level_03.json: objects[2].material: required, but missing"},
        BrokenFile{
            "JuiceMaterialOutOfRange",
            LevelWith(R"({"kind": "gate_juice", "position": [0, 0, 50], "side": "top", "material": 8})"),
            "level_03.json: objects[2].material: expected an integer 0-7, got 8"},
        BrokenFile{
            "ShapeIndexOutOfRange",
            LevelWith(R"({"kind": "gate_shape", "position": [0, 0, 50], "shape": "star", "shapeIndex": 8})"),
            "level_03.json: objects[2].shapeIndex: expected an integer 0-7, got 8"},
        BrokenFile{
            "UnknownShape", LevelWith(R"({"kind": "gate_shape", "position": [0, 0, 50], "shape": "moon"})"),
            "level_03.json: objects[2].shape: expected one of \"star\", \"heart\", \"starry\", got \"moon\""},
        BrokenFile{
            "UnknownCharacter", LevelWith(R"({"kind": "spinner", "position": [0, 0, 50]},
                   {"kind": "finish_character", "position": [0, 0, 280], "character": "octopus"})"),
            "level_03.json: objects[3].character: expected one of \"plain\", \"poppy\", \"squid\", got "
            "\"octopus\""},
        BrokenFile{"SwingNotBool", LevelWith(R"({"kind": "donut", "position": [0, 0, 50], "swing": 1})"),
                   "level_03.json: objects[2].swing: expected true or false, got 1"},
        BrokenFile{"SwingOffTheFloor",
                   LevelWith(R"({"kind": "donut", "position": [0, 0, 50], "swing": true, "swingFrom": 5})"),
                   "level_03.json: objects[2].swingLength: the swing would leave the floor (x from 5 to 15)"},
        BrokenFile{
            "TurnOnShortSwing",
            LevelWith(
                R"({"kind": "dough", "position": [0, 0, 50], "swing": true, "swingLength": 8, "turn": true})"),
            "level_03.json: objects[2].turn: a pickup turns only on a swing longer than 9.8, this one is 8"},
        BrokenFile{"ZeroSwingLength",
                   LevelWith(R"({"kind": "donut", "position": [0, 0, 50], "swingLength": 0})"),
                   "level_03.json: objects[2].swingLength: expected a number from 0.1 to 20, got 0"},
        BrokenFile{"MissingPosition", LevelWith(R"({"kind": "magnet"})"),
                   "level_03.json: objects[2].position: required, but missing"},
        BrokenFile{"PositionOfTwo", LevelWith(R"({"kind": "magnet", "position": [0, 50]})"),
                   "level_03.json: objects[2].position: expected an array of three numbers, got [0,50]"},
        BrokenFile{
            "PositionWithText", LevelWith(R"({"kind": "magnet", "position": [0, "up", 50]})"),
            "level_03.json: objects[2].position: expected an array of three numbers, got [0,\"up\",50]"},
        BrokenFile{"BeyondTheFloor", LevelWith(R"({"kind": "thief", "position": [0, 0, 320]})"),
                   "level_03.json: objects[2].position: z 320 is off the floor (0 to 300)"},
        BrokenFile{"BeforeTheFloor", LevelWith(R"({"kind": "thief", "position": [0, 0, -1]})"),
                   "level_03.json: objects[2].position: z -1 is off the floor (0 to 300)"},
        BrokenFile{"OffTheSide", LevelWith(R"({"kind": "shop", "position": [10.5, 0, 50]})"),
                   "level_03.json: objects[2].position: x 10.5 is off the floor (-10 to 10)"},
        BrokenFile{"BelowTheFloor", LevelWith(R"({"kind": "shop", "position": [0, -2, 50]})"),
                   "level_03.json: objects[2].position: y -2 is off the floor (0 to 10)"},
        BrokenFile{"RotationOutOfRange",
                   LevelWith(R"({"kind": "unicorn", "position": [0, 0, 50], "rotationY": 400})"),
                   "level_03.json: objects[2].rotationY: expected a number from -360 to 360, got 400"},
        BrokenFile{"DropTooLong", LevelWith(R"({"kind": "drop", "position": [0, 0, 50], "length": 45})"),
                   "level_03.json: objects[2].length: expected a number from 1 to 30, got 45"},
        BrokenFile{"SellDirection", LevelWith(R"({"kind": "sell", "position": [0, 0, 50], "direction": 3})"),
                   "level_03.json: objects[2].direction: expected \"left\" or \"right\", got 3"},
        BrokenFile{"SpinnerAxes", LevelWith(R"({"kind": "spinner", "position": [0, 0, 50], "axes": "z"})"),
                   "level_03.json: objects[2].axes: expected an array of three numbers, got \"z\""},
        BrokenFile{
            "TwoEndLines", LevelWith(R"({"kind": "end_line", "position": [0, 0, 250]})"),
            "level_03.json: objects[3].kind: a level holds one end_line, and objects[2] is one already"},
        BrokenFile{
            "TwoFinishLines", LevelWith(R"({"kind": "finish_line", "position": [0, 0, 230]},
                   {"kind": "finish_line", "position": [0, 0, 240]})"),
            "level_03.json: objects[3].kind: a level holds one finish_line, and objects[2] is one already"},
        BrokenFile{"NoEndLine",
                   "{" + kTop + R"(, "objects": [{"kind": "finish_character", "position": [0, 0, 290]}]})",
                   "level_03.json: objects: a level needs one end_line"},
        BrokenFile{"NoFinishCharacter",
                   "{" + kTop + R"(, "objects": [{"kind": "end_line", "position": [0, 0, 290]}]})",
                   "level_03.json: objects: a level needs one finish_character"}),
    [](const testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace Game
