#pragma once
// The SnakeControllers of a world, in the order they woke. A donut wakes up thousands of times a
// run (every swap builds a new one), and asking here spares it a search of the whole scene for
// the chain it belongs to.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/System.h"

namespace Game {

class SnakeController;

class SnakeControllerRoster final : public engine::System {
public:
    explicit SnakeControllerRoster(engine::World& world);

    // Lists a controller that woke; destroyed ones drop out by themselves.
    void Add(SnakeController& controller);
    // The earliest listed controller whose object is active, enabled or not (as a search of
    // the scene would find it), or nullptr.
    SnakeController* First() const;

private:
    std::vector<engine::Ref<SnakeController>> controllers_;
};

}  // namespace Game
