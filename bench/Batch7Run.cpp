// The generation-7 batch in a fresh process, for bench/run, beside the
// generation-9 one (batch_run): the same one-page documents listed in the
// settings record, saved as PDF files by the generation-7 loop through the
// simulated QuarkXPress 9 and the shared output adapter. The XTension's
// sources are linked in, so the run starts from its entry point with the
// record set as its main dialog leaves it. Prints "key value" lines like
// batch_run.
//
//   batch7_run DOCUMENTS

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "Batch.h"
#include "carbon/Files.h"
#include "carbon/testing/FileSpecs.h"
#include "foundation/ProcessReset.h"
#include "qxphost/Host.h"
#include "qxphost/HostPrint.h"
#include "xtension7/PrintLoop.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTSetup.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: batch7_run DOCUMENTS\n");
        return 2;
    }
    const int documents = std::atoi(argv[1]);
    const fs::path root = fs::temp_directory_path() / ("lotvane-batch7-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "docs");
    fs::create_directories(root / "out");
    setenv("HOME", root.c_str(), 1);
    foundation::resetProcess();

    double wallSeconds = 0;
    double hostSeconds = 0;
    std::size_t layouts = 0;
    {
        qxphost::HostOptions options;
        options.version = "9";
        qxphost::Host host(options);
        if (!host.loadXTension(std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 7.xnt", xtension7::XTActivate)
                 .loaded())
            std::abort();
        auto& prefs = xtension7::G_USERPREFS();
        for (int i = 0; i < documents; ++i) {
            const fs::path path = root / "docs" / ("Document " + std::to_string(i) + ".qxp");
            std::ofstream(path) << R"({"type": "project", "layouts": [{"pages": [{"texts": [{"text": ")"
                                << bench::pageText(i) << R"(", "x": )" << bench::kPageTextX << R"(, "y": )"
                                << bench::kPageTextY << R"(, "size": )" << bench::kPageTextSize << "}]}]}]}";
            prefs.setDocument(static_cast<std::size_t>(i), {carbon::testing::specOfPath(path.string()), true, false});
        }
        prefs.setNumber("documentCount", documents);
        prefs.setFlag("saveOn", true);
        prefs.setNumber("outputKind", 1);
        prefs.setNumber("saveFileFormat", 1);
        prefs.setFlag("saveFolderChosen", true);
        prefs.setFileSpec("saveFolder", carbon::testing::specOfPath((root / "out").string()));

        CALLGRIND_TOGGLE_COLLECT;
        bench::markSystemCallTrace(bench::kMeasuredPartBegins);
        const auto started = std::chrono::steady_clock::now();
        xtension7::PrintLoop();
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        bench::markSystemCallTrace(bench::kMeasuredPartEnds);
        CALLGRIND_TOGGLE_COLLECT;
        hostSeconds = host.printing().totalOutputSeconds();
        layouts = host.printing().jobCount();
    }
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(root / "out"))
        if (entry.path().extension() == ".pdf") ++files;
    fs::remove_all(root);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("layouts %zu\nfiles %zu\nwall_seconds %.6f\nhost_seconds %.6f\npeak_rss_kib %ld\n", layouts, files,
                wallSeconds, hostSeconds, usage.ru_maxrss);
    return files == static_cast<std::size_t>(documents) ? 0 : 1;
}
