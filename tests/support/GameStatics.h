#pragma once
// Puts every static of the game back to its start value, so no state leaks from one test to the
// next; the rest of a run's state goes with its world.

#include "game/core/GameStatics.h"

namespace testing_support {

inline void ResetGameStatics() { Game::ResetGameStatics(); }

}  // namespace testing_support
