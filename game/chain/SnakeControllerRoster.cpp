#include "game/chain/SnakeControllerRoster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/chain/SnakeController.h"

namespace Game {

namespace {
// It takes no part in the frame; the order only places it among the systems.
constexpr int kRosterOrder = 100;
}  // namespace

SnakeControllerRoster::SnakeControllerRoster(engine::World& world) : System(world, kRosterOrder) {}

void SnakeControllerRoster::Add(SnakeController& controller) {
    std::erase_if(controllers_, [](const engine::Ref<SnakeController>& r) { return !r; });
    if (std::find(controllers_.begin(), controllers_.end(), &controller) == controllers_.end())
        controllers_.emplace_back(controller);
}

SnakeController* SnakeControllerRoster::First() const {
    for (const auto& r : controllers_)
        if (r && r->gameObject().activeInHierarchy()) return r.get();
    return nullptr;
}

}  // namespace Game
