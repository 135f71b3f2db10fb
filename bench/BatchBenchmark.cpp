// A batch of one-page documents saved as PDF files by the generation-9
// bundle in the simulated host, the scripted user pressing Print and the
// run's 0.3-second timer on virtual time, so only real work is measured.
//
// Reported per batch size:
//   engine_ms_per_layout  wall time of adding the documents and the run, less
//                         the host's own output time (rendering and
//                         writing), per layout
//   host_ms_per_layout    the host's output time per layout
//   peak_rss_MiB          the process's peak resident size after the batch
// Run the batch of 10 first and the batch of 1,000 next: the growth of the
// peak between them is what the long run costs in memory. bench/run
// measures each size in a fresh process instead, with the other figures.
//
//   build/demo/bench/batch_benchmark

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "Batch.h"

namespace {

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

bench::BatchResult runBatch(int documents) {
    return bench::runBatch(documents,
                           std::filesystem::temp_directory_path() / ("lotvane-bench-" + std::to_string(getpid())));
}

void BM_BatchOfOnePageDocuments(benchmark::State& state) {
    const int documents = static_cast<int>(state.range(0));
    bench::BatchResult batch;
    for (auto _ : state) batch = runBatch(documents);
    const double layouts = batch.layouts ? static_cast<double>(batch.layouts) : 1.0;
    state.counters["layouts"] = static_cast<double>(batch.layouts);
    state.counters["files"] = static_cast<double>(batch.files);
    state.counters["engine_ms_per_layout"] = 1000.0 * (batch.wallSeconds - batch.hostSeconds) / layouts;
    state.counters["host_ms_per_layout"] = 1000.0 * batch.hostSeconds / layouts;
    state.counters["peak_rss_MiB"] = peakRssMiB();
}

BENCHMARK(BM_BatchOfOnePageDocuments)->Arg(10)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
