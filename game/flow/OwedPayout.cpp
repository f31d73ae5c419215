/*
 * Keeps a debt of coins in one preference: Owe raises it, and Take lowers it and tells the caller
 * how much came off.
 */
#include "game/flow/OwedPayout.h"

#include <algorithm>
#include <cstdint>

#include "game/core/PrefKeys.h"

namespace Game {

void OwedPayout::Owe(int coins) {
    if (coins <= 0) return;
    // Summed in 64 bits, so a debt that would pass kAll stops there instead of overflowing.
    const std::int64_t owed = std::int64_t(Owed()) + coins;
    prefs::OwedCoins.Set(int(std::min<std::int64_t>(owed, kAll)));
}

int OwedPayout::Take(int coins) {
    const int owed = Owed();
    // With 50 owed, asking for 80 pays 50 and deletes the key; asking for 30 leaves 20.
    const int paid = std::clamp(coins, 0, owed);
    if (paid == 0) return 0;
    if (paid == owed)
        prefs::OwedCoins.Delete();
    else
        prefs::OwedCoins.Set(owed - paid);
    return paid;
}

// A negative stored value is no debt of the player's.
int OwedPayout::Owed() { return std::max(prefs::OwedCoins.Get(), 0); }

}  // namespace Game
