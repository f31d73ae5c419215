#pragma once
// The in-game advertising billboards beside the track: plain objects that show only while the
// remote configuration allows in-game ads.

namespace engine {
class World;
}

namespace Game {

// Builds the billboards as top-level objects of `world`.
void BuildAdBillboards(engine::World& world);

}  // namespace Game
