// The document list's own operations at one size, in a fresh process, for
// bench/run: adding N documents through the Add command (the open panel
// answered by the scripted user), adding the same N again (all refused as
// already listed), sorting them by name, and saving the settings with the
// list to disk in the generation-9 XTension's domain. Prints "key seconds"
// lines. Under callgrind each operation is also written as a dump of its
// own, named after it, so that their instructions can be read apart.
//
//   list_operations N

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "automation/User.h"
#include "cf/Preferences.h"
#include "cocoa/Cocoa.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/EngineProfiles.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "foundation/ProcessReset.h"
#include "xtension9/Profiles.h"

namespace {

namespace fs = std::filesystem;

template <class F>
double seconds(const char* name, F&& work) {
    CALLGRIND_ZERO_STATS;
    const auto started = std::chrono::steady_clock::now();
    work();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    CALLGRIND_DUMP_STATS_AT(name);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    const long count = argc == 2 ? std::atol(argv[1]) : 0;
    if (count <= 0) {
        std::fprintf(stderr, "usage: list_operations N\n");
        return 2;
    }
    const fs::path root = fs::temp_directory_path() / ("lotvane-list-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "docs");
    setenv("HOME", root.c_str(), 1);
    foundation::resetProcess();
    // The generation-9 XTension's settings, as it installs them when the host
    // loads it: the save below writes that deliverable's own domain.
    engine::installEngineProfiles(xtension9::lotvane9EngineProfiles());
    engine::LotvaneGlobals().loadPreferencesGlobals();
    engine::LotvaneGlobals().loadFileListGlobals();

    // Names in a scrambled order (a fixed stride through the numbers), so
    // the sort has work to do; the files exist, as the open panel requires.
    // Numbers are written with the same width at every size, so a bigger
    // list costs more only by having more entries.
    std::vector<std::string> paths;
    paths.reserve(static_cast<std::size_t>(count));
    const long stride = 7919;  // a prime: every number is visited once
    for (long i = 0; i < count; ++i) {
        const long n = (i * stride) % count;
        std::string number = std::to_string(n);
        number.insert(0, number.size() < 8 ? 8 - number.size() : 0, '0');
        const fs::path path = root / "docs" / ("Document " + number + ".qxp");
        std::ofstream created{path};  // an empty file, closed at the end of the step
        paths.push_back(path.string());
    }

    auto& list = engine::LotvaneSourceDocuments::sourceDocumentsInstance();
    auto& user = automation::User::shared();
    user.answerNextOpenPanel(paths);
    const double add = seconds("add", [&] { list.handleSelectMultipleFiles(); });
    user.answerNextOpenPanel(paths);
    const double addAgain = seconds("add_again", [&] { list.handleSelectMultipleFiles(); });
    const double sort = seconds("sort", [&] { list.handleSortFileListAscending(nullptr); });
    bool saved = false;
    const double save = seconds("save", [&] { saved = engine::LotvaneGlobals().saveAllGlobalsToDisk(); });
    const std::string domain = engine::LotvaneGlobals::profile().domain;
    const fs::path file = root / "Library" / "Preferences" / (domain + ".plist");
    std::error_code ec;
    const auto savedBytes = fs::file_size(file, ec);

    const long listed = list.fileListCount();
    fs::remove_all(root);
    if (listed != count) {
        std::fprintf(stderr, "list_operations: %ld entries listed, %ld expected\n", listed, count);
        return 1;
    }
    if (!saved || domain.empty() || ec) {
        std::fprintf(stderr, "list_operations: the settings were not saved to %s\n", file.c_str());
        return 1;
    }
    std::printf("add %.6f\nadd_again %.6f\nsort %.6f\nsave %.6f\nsaved_bytes %ju\n", add, addAgain, sort, save,
                static_cast<std::uintmax_t>(savedBytes));
    return 0;
}
