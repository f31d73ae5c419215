#pragma once
// Coins the game has promised (a won level's cash, a claimed daily prize) but pays a moment later,
// when the screen's coins have flown: kept under "OwedCoins" until paid. Owe inside the preference
// batch that stores the progress they pay for; Take inside the batch that adds them to "Coins".

#include <limits>

namespace Game {

class OwedPayout {
public:
    static constexpr int kAll = std::numeric_limits<int>::max();

    // Adds `coins` (never below 0) to what is owed.
    static void Owe(int coins);
    // Lowers what is owed by up to `coins` and returns by how much: what may be paid now.
    static int Take(int coins);
    // What is owed.
    static int Owed();
};

}  // namespace Game
