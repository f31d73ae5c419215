#include "content/LevelBuilder.h"

#include "content/LevelFile.h"
#include "content/LevelFolder.h"
#include "content/ObjectBuilder.h"
#include "content/TrackKit.h"
#include "content/TrackTemplates.h"
#include "content/TrackVolumes.h"
#include "engine/core/World.h"
#include "engine/graphics/BlobShadowGround.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"

namespace Game {

namespace {

using engine::GameObject;
using engine::Mesh;

constexpr float kFloorThickness = 0.2f;

// The floor runs from z 0 to the file's floor length with its top at y 0, so its bounds end
// exactly at floorLength (the chain measures progress from them). The hand must not react to it,
// so it keeps the tag "Untagged" and a solid (not trigger) volume, which reports no contacts.
void BuildFloor(GameObject& level, const LevelLayout& layout, const TrackKit& kit) {
    const float length = layout.floorLength;
    const float width = TrackLimits::kFloorWidth;
    GameObject& floor = AddChild(level, "Floor", {0, -kFloorThickness / 2, length / 2});
    floor.AddComponent<engine::BoxCollider>(engine::vec3(width, kFloorThickness, length));
    floor.AddComponent<engine::BlobShadowGround>();
    floor.AddComponent<engine::MeshRenderer>(Mesh::Box({width, kFloorThickness, length}), kit.floor);
    const engine::MaterialPtr& edge = kit.edges.at(std::size_t(layout.background));
    for (float side : {-1.0f, 1.0f})
        AddVisual(floor, side < 0 ? "EdgeLeft" : "EdgeRight", Mesh::Box({0.6f, 0.7f, length}), edge,
                  {side * (width / 2 + 0.3f), 0.35f, 0});
}

void PlaceObject(GameObject& level, const PlacedObject& object, const std::shared_ptr<const TrackKit>& kit) {
    GameObject& obj = level.world().Instantiate(TrackTemplate(object, kit), &level.transform());
    obj.transform().SetLocalPosition(object.position);
    obj.transform().SetLocalEulerAngles({0, object.rotationY, 0});
}

}  // namespace

LevelLibrary LoadLevelLibrary(const std::filesystem::path& folder) {
    LevelFileList files = ListLevelFiles(folder);
    // The game picks a level by its place in the list; an empty list would fail at the first pick.
    if (files.levels.empty())
        throw LevelFileError(folder.string(), "", "the level folder holds no level file (level_01.json, ...)");
    LevelLibrary library;
    for (const auto& path : files.levels) library.levels.push_back(LoadLevelFile(path));
    for (const auto& path : files.bonusLevels) library.bonusLevels.push_back(LoadLevelFile(path));
    return library;
}

GameObject& BuildLevel(const LevelLayout& layout, engine::Transform& parent, const std::string& name) {
    engine::World& world = parent.gameObject().world();
    // Switched off, so nothing on it wakes before the game picks this level; its objects are made
    // only then, as the game plays one level of the many a scene holds.
    GameObject& level = world.CreateGameObject(name, &parent);
    level.SetActive(false);
    level.BuildOnFirstActivation(engine::Template(name, [layout](GameObject& built) {
        std::shared_ptr<const TrackKit> kit = TrackKit::Make();
        BuildFloor(built, layout, *kit);
        for (const PlacedObject& object : layout.objects) PlaceObject(built, object, kit);
    }));
    return level;
}

}  // namespace Game
