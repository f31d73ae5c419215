#pragma once
// One day's prize of the daily calendar, as the scene configures it.

#include <string>

namespace Game {

struct Reward {
    std::string unit;    // label shown after the amount when the cell asks for it
    int reward = 0;      // coins
    std::string sprite;  // picture of the prize
};

}  // namespace Game
