#pragma once
// A game action the developer overlay offers: a button with a number beside it ("Jump to level"
// with the level). The program gives the overlay its actions, so the overlay knows nothing of
// the game it is drawn over.

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace render {

struct DevAction {
    std::string label;        // the button's text
    std::string numberLabel;  // the number field's text
    int minimum = 1;          // the field refuses less
    // The number to show each time the overlay opens; without it the field keeps its last value.
    std::function<int()> current;
    // Carries the action out between frames. A preference error it throws is shown in the overlay.
    std::function<void(engine::World&, int)> run;
};

}  // namespace render
