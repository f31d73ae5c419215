// What the anti-aliasing pass costs per frame at the portrait window sizes, held to no budget, on whatever GL the
// machine has (llvmpipe here): a flat frame, where every pixel leaves after its first taps, and
// a frame of fine diagonal stripes, where every pixel is on an edge and takes all of them. Each
// iteration waits for the GPU, so the time is the pass's own.

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <optional>
#include <string>

#include "render/FxaaPass.h"
#include "render/Window.h"
#include "tests/render/OffscreenWindow.h"

namespace {

// Stripes four pixels wide at 45 degrees, drawn row by row with scissored clears.
void DrawStripes(int width, int height) {
    glEnable(GL_SCISSOR_TEST);
    for (int y = 0; y < height; ++y)
        for (int x = -(y % 8); x < width; x += 8) {
            glScissor(x, y, 4, 1);
            glClearColor(1, 1, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    glDisable(GL_SCISSOR_TEST);
}

void BM_FxaaPass(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool edges = state.range(2) != 0;
    std::optional<render::Window> window;
    if (const std::string why = render_test::OpenOffscreenWindow(window, width, height); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    {
        render::FxaaPass pass(/*keepToFrameBudget=*/false);
        glViewport(0, 0, width, height);
        glClearColor(0.9f, 0.8f, 0.85f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (edges) DrawStripes(width, height);
        pass.Apply(width, height);  // makes its program and texture
        glFinish();
        for (auto _ : state) {
            pass.Apply(width, height);
            glFinish();
        }
    }
    state.SetLabel(edges ? "every pixel on an edge" : "flat frame");
}

BENCHMARK(BM_FxaaPass)
    ->Args({720, 1280, 0})
    ->Args({720, 1280, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

