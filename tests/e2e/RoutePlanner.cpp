/*
 * Turns the rows found by the route check into timed drag lines. PlanReplay calls PlanMoves under
 * strict rules, then laxer ones; PlanMoves walks the rows in order, gets a lane for each from
 * LaneThrough and times a Move back from the moment the hand must be there. Text is written only
 * once all the moves are known to fit. Timing and text are worked out separately, so each duration
 * function must agree with the one that writes the matching lines.
 */
#include "tests/e2e/RoutePlanner.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "content/TrackRoute.h"
#include "content/TrackVolumes.h"

namespace e2e {

namespace {

constexpr float kEdge = Game::TrackLimits::kSteerHalfWidth;

// Replay lines: times to the millisecond, positions to a ten-thousandth, with a dot.
class ScriptWriter {
public:
    ScriptWriter() { text_.imbue(std::locale::classic()); }
    void Line(double time, const std::string& event) {
        // The precision is set on each line because the stream keeps it: a position line leaves it
        // at four digits, which the next time would otherwise inherit.
        text_ << std::fixed << std::setprecision(3) << time << ' ' << event << '\n';
    }
    void Line(double time, const std::string& event, float x, float y) {
        text_ << std::fixed << std::setprecision(3) << time << ' ' << event << std::setprecision(4) << ' ' << x
              << ' ' << y << '\n';
    }
    std::string str() const { return text_.str(); }

private:
    std::ostringstream text_;
};

struct Lane {
    float x = 0;
    bool exact = true;  // where the hand is for sure, not within a stroke's error
};

bool IsEdge(float x) { return std::abs(x) == kEdge; }

// Getting from one lane to another: edges directly; other lanes by a stroke from where the hand
// is, if that is exact, else from the nearer edge.
struct Move {
    Lane from;
    float to = 0;

    bool viaEdge() const { return !IsEdge(to) && !from.exact; }
    float edge() const { return to < 0 ? -kEdge : kEdge; }

    double Duration(const PlanSettings& s) const {
        if (IsEdge(to)) return EdgeDuration(s);
        // With an eventStep of 0.03 a stroke takes 0.06 s, an edge 0.135 s and a stroke by way of
        // an edge 0.135 + 0.03 + 0.06 = 0.225 s. The extra step parts the edge's last up from the
        // stroke's down.
        return (viaEdge() ? EdgeDuration(s) + s.eventStep : 0) + StrokeDuration(s);
    }
    std::string Lines(double time, const PlanSettings& s) const {
        if (IsEdge(to)) return EdgeLines(time, to, s);
        if (!viaEdge()) return StrokeLines(time, to - from.x, s);
        return EdgeLines(time, edge(), s) + StrokeLines(time + EdgeDuration(s) + s.eventStep, to - edge(), s);
    }
};

std::vector<Game::TrackFootprint> BlockersIn(const Game::LevelLayout& layout, Game::TrackSpan z,
                                             const Game::RouteRules& rules) {
    std::vector<Game::TrackFootprint> found;
    for (const Game::PlacedObject& object : layout.objects)
        if (Game::BlocksRoute(object.kind, rules))
            if (auto f = Game::FootprintOf(object); f && f->z.Overlaps(z)) found.push_back(*f);
    return found;
}

// Staying put is best; then an edge; then the lane the route check found, by a stroke.
Lane LaneThrough(const Lane& current, const Game::RouteRow& row, const Game::LevelLayout& layout,
                 const Game::RouteRules& rules) {
    const std::vector<Game::TrackFootprint> blockers = BlockersIn(layout, row.z, rules);
    for (float x : {current.x, kEdge, -kEdge})
        if (Game::LaneIsClear(x, blockers, rules)) return {x, x == current.x ? current.exact : true};
    // Inexact even when this lane is the centre, so a later move to another inner lane goes by an
    // edge first and stroke errors do not add up.
    return {row.lane, false};
}

std::string SpanText(const Game::TrackSpan& z) {
    std::ostringstream s;
    s << "z " << z.lo << " to " << z.hi;
    return s.str();
}

struct Timed {
    double time;
    Move move;
};

std::optional<std::vector<Timed>> PlanMoves(const Game::LevelLayout& layout, const Game::RouteRules& rules,
                                            const PlanSettings& s, std::string& why) {
    std::optional<std::vector<Game::RouteRow>> rows = Game::FindRoute(layout, rules);
    if (!rows) {
        why = "the route check finds no clear lane through some row: the level cannot be won";
        return std::nullopt;
    }
    std::vector<Timed> moves;
    Lane current;
    double freeFrom = s.startTime + StrokeDuration(s);  // the start drag is done
    float passedZ = 0;                                  // the end of the last row passed
    for (const Game::RouteRow& row : *rows) {
        const Lane next = LaneThrough(current, row, layout, rules);
        if (next.x != current.x) {
            const Move move{current, next.x};
            // With the default settings a row starting at z 119 wants the hand at 1 + (119 - 2.5)
            // / 17 = 7.853 s; a move to an edge then begins 0.135 s sooner, at 7.718 s.
            const double inLane = s.startTime + (row.z.lo - s.rowMargin) / s.runSpeed;
            const double begin = inLane - move.Duration(s);
            const double passed = s.startTime + (passedZ + s.rowMargin) / s.runSpeed;
            // The drags may start only when the last row is behind by the margin and the drags
            // before them have ended.
            if (begin < passed || begin < freeFrom) {
                why = "no room to change lanes before the row at " + SpanText(row.z);
                return std::nullopt;
            }
            moves.push_back({begin, move});
            freeFrom = inLane;
            current = next;
        }
        // Set for rows passed without a change too, so the hand does not leave its lane while
        // still beside one.
        passedZ = row.z.hi;
    }
    return moves;
}

}  // namespace

// The second stroke starts 2.5 steps in and lifts two steps later, hence 4.5.
double EdgeDuration(const PlanSettings& s) { return 4.5 * s.eventStep; }
double StrokeDuration(const PlanSettings& s) { return 2 * s.eventStep; }

std::string StartLines(double time, const PlanSettings& s) {
    ScriptWriter w;
    w.Line(time, "down", 0.5f, s.screenY);
    w.Line(time + s.eventStep, "move", 0.502f, s.screenY);
    w.Line(time + 2 * s.eventStep, "up");
    return w.str();
}

std::string EdgeLines(double time, float edge, const PlanSettings& s) {
    const float from = edge > 0 ? 0.0f : 1.0f;
    ScriptWriter w;
    for (int stroke = 0; stroke < 2; ++stroke) {
        const double t = time + stroke * 2.5 * s.eventStep;
        w.Line(t, "down", from, s.screenY);
        w.Line(t + s.eventStep, "move", 1.0f - from, s.screenY);
        w.Line(t + 2 * s.eventStep, "up");
    }
    return w.str();
}

std::string StrokeLines(double time, float dx, const PlanSettings& s) {
    // The stroke is centred on the screen: a dx of 5 over 14.8 is 0.338 of the width, from 0.331
    // to 0.669. A dx wider than screenWidthAtHand would put both ends off the screen.
    const float stroke = dx / s.screenWidthAtHand;
    ScriptWriter w;
    w.Line(time, "down", 0.5f - stroke / 2, s.screenY);
    w.Line(time + s.eventStep, "move", 0.5f + stroke / 2, s.screenY);
    w.Line(time + 2 * s.eventStep, "up");
    return w.str();
}

std::optional<ReplayPlan> PlanReplay(const Game::LevelLayout& layout, std::string& why, const PlanSettings& s) {
    // Drops cost donuts, not the level: kept clear of where possible, crossed where not.
    for (bool avoidDrops : {true, false}) {
        Game::RouteRules rules;
        rules.handHalfWidth = s.handHalfWidth;
        rules.laneChangeGap = s.laneChangeGap;
        rules.avoidDrops = avoidDrops;
        std::optional<std::vector<Timed>> moves = PlanMoves(layout, rules, s, why);
        // A second try that succeeds leaves the first one's reason in why, so why counts only when
        // nullopt is returned.
        if (!moves) continue;
        ReplayPlan plan{{{s.startTime, 0}}, StartLines(s.startTime, s)};
        for (const Timed& m : *moves) {
            plan.changes.push_back({m.time, m.move.to});
            plan.script += m.move.Lines(m.time, s);
        }
        return plan;
    }
    why = layout.file + ": " + why;
    return std::nullopt;
}

}  // namespace e2e
