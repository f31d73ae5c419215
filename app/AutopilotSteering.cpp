#include "app/AutopilotSteering.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace app {

namespace {

// Costs of a lane; only their order matters. A blocker close by rules a lane out, one further
// ahead weighs less than the gates and donuts before it, since there is time to dodge it later.
constexpr float kSweptBlocker = 100000;
constexpr float kNearBlocker = 10000;
constexpr float kFarBlocker = 60;
constexpr float kDrop = 40;
constexpr float kGate = -30;
constexpr float kDonut = -6;
constexpr float kPerUnitMoved = 0.4f;
constexpr float kMarginShare = 0.1f;

struct Span {
    float lo, hi;
    bool Overlaps(float a, float b) const { return lo < b && a < hi; }
    bool Contains(float x) const { return lo <= x && x <= hi; }
};

bool Blocks(SeenKind kind) { return kind == SeenKind::Obstacle || kind == SeenKind::Thief; }

class LaneCost {
public:
    LaneCost(const engine::vec3& hand, float currentLane, const SteeringSettings& s)
        : hand_(hand), current_(currentLane), s_(s) {}

    float operator()(const std::vector<SeenThing>& things, float lane) const {
        float cost = kPerUnitMoved * std::abs(lane - current_);
        for (const SeenThing& t : things) cost += Of(t, lane);
        return cost;
    }

    // Whether the thing can cost anything in some lane: not yet passed and within the look-ahead.
    bool InReach(const SeenThing& t) const { return !Passed(t) && AheadOf(t) <= s_.lookAhead; }

private:
    // How far ahead of the hand's front the thing begins; negative once the hand is alongside it.
    float AheadOf(const SeenThing& t) const { return t.zMin - (hand_.z + s_.handHalfDepth); }
    bool Passed(const SeenThing& t) const { return t.zMax < hand_.z - s_.handHalfDepth; }
    // Lateral room the hand takes in a lane, with the margin when keeping clear.
    Span Hand(float lane, float pad) const { return {lane - s_.handHalfWidth - pad, lane + s_.handHalfWidth + pad}; }

    float Of(const SeenThing& t, float lane) const {
        if (Passed(t)) return 0;
        const float ahead = AheadOf(t);
        if (ahead > s_.lookAhead) return 0;
        // Nearer things matter more: 1 right at the hand, falling to 0 at the look-ahead.
        const float nearness = 1 - std::max(ahead, 0.0f) / s_.lookAhead;
        if (Blocks(t.kind)) return BlockerCost(t, lane, ahead, nearness);
        const bool inLane = Hand(lane, 0).Overlaps(t.xMin, t.xMax);
        switch (t.kind) {
            case SeenKind::Drop: return inLane ? kDrop * nearness : 0;
            // A gate counts only when the hand passes well inside it, not by clipping a post.
            case SeenKind::Gate: return Span{t.xMin, t.xMax}.Contains(lane) ? kGate * nearness : 0;
            case SeenKind::Donut: return inLane ? kDonut * nearness : 0;
            default: return 0;
        }
    }

    float BlockerCost(const SeenThing& t, float lane, float ahead, float nearness) const {
        // Moving sideways past something alongside or just ahead would run into it.
        if (ahead < s_.sweepDepth) {
            const Span swept{std::min(lane, current_) - s_.handHalfWidth, std::max(lane, current_) + s_.handHalfWidth};
            if (swept.Overlaps(t.xMin, t.xMax) && lane != current_) return kSweptBlocker;
        }
        if (!Hand(lane, s_.margin).Overlaps(t.xMin, t.xMax)) return 0;
        // Within the margin only, the lane is tight rather than blocked: better than a hit.
        const float share = Hand(lane, 0).Overlaps(t.xMin, t.xMax) ? 1 : kMarginShare;
        return share * (ahead < s_.dangerDistance ? kNearBlocker * (1 + nearness) : kFarBlocker * nearness);
    }

    engine::vec3 hand_;
    float current_;
    const SteeringSettings& s_;
};

}  // namespace

float ChooseLane(const Sight& sight, float currentLane, const SteeringSettings& settings) {
    if (!sight.hand) return currentLane;
    const LaneCost cost(*sight.hand, currentLane, settings);
    // Every lane is priced against the same few things in reach, not the whole level.
    std::vector<SeenThing> near;
    std::copy_if(sight.things.begin(), sight.things.end(), std::back_inserter(near),
                 [&cost](const SeenThing& t) { return cost.InReach(t); });
    const int steps = int(std::floor(settings.edge / settings.laneStep + 1e-4f));
    // The current lane first, so a tie keeps the hand where it is.
    float best = std::clamp(currentLane, -settings.edge, settings.edge);
    float bestCost = cost(near, best);
    for (int i = -steps; i <= steps; ++i) {
        const float lane = float(i) * settings.laneStep;
        const float c = cost(near, lane);
        if (c < bestCost) {
            best = lane;
            bestCost = c;
        }
    }
    return best;
}

}  // namespace app
