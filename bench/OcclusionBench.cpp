// The CPU cost of judging a frame's hidden meshes: a packed chain of donuts, four tori each,
// tested nearest first against the coarse depth picture the renderer keeps for a 720 x 1280 frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/graphics/Mesh.h"
#include "render/CameraView.h"
#include "render/MeshBuilder.h"
#include "render/OcclusionBuffer.h"

namespace {

void BM_OccludePackedChain(benchmark::State& state) {
    const int donuts = int(state.range(0));
    const render::CameraView view = render::CameraView::Looking(
        {0, 6, -8}, engine::math::Euler(30, 0, 0), 60, 720.0f / 1280.0f);
    const render::MeshData ring = render::MeshBuilder::Build(engine::Mesh::Torus(0.5f, 0.22f), render::Detail::Tiny);
    // A donut's layers from the top down, as nearest-first order meets them under a camera above.
    const std::vector<std::pair<float, float>> layers = {{0.25f, 0.3f}, {0.05f, 0.7f}, {0, 1}, {-0.04f, 0.6f}};
    std::vector<glm::mat4> placed;
    for (int i = 0; i < donuts; ++i)
        for (const auto& [height, flatten] : layers)
            placed.push_back(view.viewProjection *
                             glm::scale(glm::translate(glm::mat4(1), {0, height, 0.05f * float(i)}), {1, flatten, 1}));
    render::OcclusionBuffer buffer;
    int shown = 0;
    for (auto _ : state) {
        buffer.Reset(135, 240);
        shown = 0;
        for (const glm::mat4& m : placed) shown += buffer.Test(ring, m, true) ? 1 : 0;
        benchmark::DoNotOptimize(shown);
    }
    state.counters["shown"] = shown;
}
BENCHMARK(BM_OccludePackedChain)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

