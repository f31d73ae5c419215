#pragma once
// The gameplay scene as the program builds it, shared with the game's own tests.

#include <memory>

#include "game/core/GameConstants.h"
#include "game/flow/LevelReport.h"
#include "game/startup/Data.h"
#include "tests/support/GameplayScene.h"

namespace content_test {

class GameplaySceneFixture : public testing_support::GameplayScene {
protected:
    static std::shared_ptr<const Game::LevelLibrary> Library() { return ShippedLevels(); }
};

}  // namespace content_test
