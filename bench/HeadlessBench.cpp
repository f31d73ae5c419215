// The headless game as a player of the command line runs it: the whole program, start-up
// included, each time in a fresh data folder. `x_realtime` is simulated seconds over wall
// seconds (the program's own "Run ended after ... (S s)" line gives the simulated seconds),
// `x_cpu` the same over the processor seconds the program used.
//   BM_Autoplay10Levels   --headless --autoplay --levels 10 --seed 1
//   BM_IdleLevelMenu      --headless --seconds 600: the level menu waiting for a tap
// Run with the path of the program to measure (default: the one built beside this bench):
//   glimmerbake_headless_bench [--benchmark_repetitions=3] [/path/to/glimmerbake]

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

std::string g_program = GLIMMERBAKE_PROGRAM;

// The simulated seconds of the run's closing line, or a negative number if there is none.
double SimulatedSeconds(const std::string& output) {
    const std::string marker = "Run ended after ";
    const std::size_t at = output.rfind(marker);
    if (at == std::string::npos) return -1;
    const std::size_t open = output.find('(', at);
    return open == std::string::npos ? -1 : std::strtod(output.c_str() + open + 1, nullptr);
}

// Runs the program with `arguments`, its output into `log`; the exit status, or -1. `cpu` gets
// the processor seconds it used, which a machine busy with other work disturbs less than the wall
// clock.
int Spawn(std::vector<std::string> arguments, const std::string& log, double& cpu) {
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int status = -1;
    rusage usage{};
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) wait4(pid, &status, 0, &usage);
    cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
          double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

void RunProgram(benchmark::State& state, const std::vector<std::string>& arguments) {
    double simulated = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        testing_support::TempFolder folder;
        const std::string log = (folder.path() / "output.txt").string();
        std::vector<std::string> command = {g_program, "--data-dir", folder.path().string()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const auto start = std::chrono::steady_clock::now();
        double processor = 0;
        const int status = Spawn(command, log, processor);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        std::stringstream output;
        output << std::ifstream(log).rdbuf();
        const double run = SimulatedSeconds(output.str());
        if (status != 0 || run < 0) return state.SkipWithError(("the run failed: " + output.str()).c_str());
        simulated += run;
        wall += seconds;
        cpu += processor;
    }
    state.counters["x_realtime"] = simulated / wall;
    state.counters["x_cpu"] = simulated / cpu;
}

void BM_Autoplay10Levels(benchmark::State& state) {
    RunProgram(state, {"--headless", "--autoplay", "--levels", "10", "--seed", "1"});
}

void BM_IdleLevelMenu(benchmark::State& state) { RunProgram(state, {"--headless", "--seconds", "600"}); }

BENCHMARK(BM_Autoplay10Levels)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleLevelMenu)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // What is left after the benchmark's own flags: the program to measure.
    if (argc > 1) g_program = argv[argc - 1];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
