#include "engine/graphics/TimeCrossings.h"

#include <algorithm>
#include <cmath>

namespace engine {

int TimeCrossings(double from, double to, double at, double period, bool includeFrom) {
    if (to < from) return 0;
    if (period <= 0) return InStretch(at, from, to, includeFrom) ? 1 : 0;
    // First k whose moment is not before the stretch, then count on from there.
    double k0 = std::max(0.0, std::ceil((from - at) / period));
    int count = 0;
    for (double k = k0 > 0 ? k0 - 1 : 0;; ++k) {
        double t = at + k * period;
        if (t > to) break;
        if (InStretch(t, from, to, includeFrom)) ++count;
    }
    return count;
}

}  // namespace engine
