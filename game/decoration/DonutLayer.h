#pragma once
// The record of what a donut carries: eleven decoration flags. Held by reference: when the chain
// swaps a donut's object for another shape, the new donut takes over this very record.

#include <memory>

namespace Game {

class DonutLayer {
public:
    bool hasBottomJuice = false;
    bool hasTopJuice = false;
    bool hasNuts = false;
    bool hasSugar = false;
    bool hasStrawberryCream = false;
    bool hasBunties = false;
    bool hasSprinkles = false;
    bool hasCherry = false;
    bool hasKivi = false;
    bool hasPine = false;
    bool hasPlate = false;

    DonutLayer() = default;
    DonutLayer(const DonutLayer&) = default;
    // The arguments take pine before kivi, unlike the fields.
    DonutLayer(bool bottomJuice, bool topJuice, bool nuts, bool sugar, bool strawberryCream, bool bunties,
               bool sprinkles, bool cherry, bool pine, bool kivi, bool plate)
        : hasBottomJuice(bottomJuice),
          hasTopJuice(topJuice),
          hasNuts(nuts),
          hasSugar(sugar),
          hasStrawberryCream(strawberryCream),
          hasBunties(bunties),
          hasSprinkles(sprinkles),
          hasCherry(cherry),
          hasKivi(kivi),
          hasPine(pine),
          hasPlate(plate) {}
};

// How components hold a record, so a swapped donut shares it rather than copying it.
using DonutLayerRef = std::shared_ptr<DonutLayer>;

}  // namespace Game
