// A batch of one-page documents saved as PDF files by the generation-9
// bundle in the simulated host, the scripted user pressing Print and the
// run's 0.3-second timer on virtual time, so only real work is measured.
//
// Reported per batch size:
//   engine_ms_per_layout  wall time of the run less the host's own output
//                         time (rendering and writing), per layout
//   host_ms_per_layout    the host's output time per layout
//   peak_rss_MiB          the process's peak resident size after the batch
// Run the batch of 10 first and the batch of 1,000 next: the growth of the
// peak between them is what the long run costs in memory.
//
//   build/demo/bench/batch_benchmark

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "automation/User.h"
#include "cocoa/Cocoa.h"
#include "qxphost/Host.h"
#include "qxphost/HostPrint.h"

namespace {

namespace fs = std::filesystem;

double peakRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct Batch {
    double wallSeconds = 0;
    double hostSeconds = 0;
    std::size_t layouts = 0;
    std::size_t files = 0;  // PDF files found in the folder afterwards
};

Batch runBatch(int documents) {
    const fs::path root = fs::temp_directory_path() / ("lotvane-bench-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "docs");
    fs::create_directories(root / "out");
    setenv("HOME", root.c_str(), 1);
    cocoa::resetForTesting();
    cf::Preferences::resetForTesting();
    cf::Bundle::resetRegistryForTesting();

    std::vector<std::string> paths;
    for (int i = 0; i < documents; ++i) {
        const fs::path path = root / "docs" / ("Document " + std::to_string(i) + ".qxp");
        std::ofstream(path) << R"({"type": "project", "layouts": [{"pages": [{"texts": [{"text": "Page of document )"
                            << i << R"(", "x": 72, "y": 144, "size": 24}]}]}]})";
        paths.push_back(path.string());
    }

    Batch batch;
    {
        qxphost::Host host;
        if (!host.loadXTension(std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 9.xnt").loaded()) std::abort();
        host.buildMenus();
        auto& user = automation::User::shared();
        const std::string out = (root / "out").string();
        std::chrono::steady_clock::time_point started;
        user.later()
            .run("add the documents", [&](automation::User& a) { a.answerNextOpenPanel(paths); })
            .click("fileListAddButton")
            .run("choose the folder", [&](automation::User& a) { a.answerNextOpenPanel({out}); })
            .click("destFolderButton")
            .setCheckBox("activateSaveToFileButton", true)
            .run("start the clock", [&](automation::User&) { started = std::chrono::steady_clock::now(); })
            .click("printButton")
            .wait(0.3 * (documents + 2))
            .run("stop the clock",
                 [&](automation::User&) {
                     batch.wallSeconds =
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                 })
            .click("doneButton");
        user.chooseMenuItem("Utilities/Corvel Lotvane...");
        batch.hostSeconds = host.printing().totalOutputSeconds();
        batch.layouts = host.printing().jobCount();
    }
    for (const auto& entry : fs::directory_iterator(root / "out"))
        if (entry.path().extension() == ".pdf") ++batch.files;
    fs::remove_all(root);
    return batch;
}

void BM_BatchOfOnePageDocuments(benchmark::State& state) {
    const int documents = static_cast<int>(state.range(0));
    Batch batch;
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
