/*
 * Writes one-page project files under a scratch root, prints them to PDF through a simulated host
 * and returns the timings, resource usage and counts. The scripted steps are queued before the
 * menu command is chosen, and they store their measurements through references to locals of
 * runBatch. The host's totals are read while it still exists, and the PDF files are counted after
 * it is gone.
 */
#include "Batch.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "automation/User.h"
#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cocoa/Cocoa.h"
#include "foundation/Clock.h"
#include "foundation/ProcessReset.h"
#include "qxphost/Host.h"
#include "qxphost/HostPrint.h"

namespace bench {

namespace fs = std::filesystem;

std::string pageText(int document) { return "Page of document " + std::to_string(document); }

void markSystemCallTrace(const char* text) {
    // A write to no file: it fails, and a trace of the system calls shows it.
    [[maybe_unused]] const auto ignored = ::write(-1, text, std::strlen(text));
}

BatchResult runBatch(int documents, const fs::path& root, bool keepOutput, Counted counted) {
    const bool toggleCollection = counted == Counted::MeasuredPart;
    // Switches collection around the benchmark's own scaffolding in a
    // whole-process count.
    const auto scaffolding = [counted] {
        // Each call flips collection rather than setting it, so the calls must stay paired: off
        // and on around the setup, off and on around the cleanup. An early return inside a pair
        // would leave it inverted.
        if (counted == Counted::WholeProcess) CALLGRIND_TOGGLE_COLLECT;
    };
    scaffolding();
    // Deletes whatever root already holds, so callers must pass a folder they can lose. HOME stays
    // pointed at it afterwards, even once it is removed.
    fs::remove_all(root);
    fs::create_directories(root / "docs");
    fs::create_directories(root / "out");
    setenv("HOME", root.c_str(), 1);
    foundation::resetProcess();
    // The clock stands still but for the run's waits (see PageDate.h).
    std::tm start{};
    // std::tm counts years from 1900 and months from 0. The -1 below lets mktime work out whether
    // daylight saving applies.
    start.tm_year = kClockYear - 1900;
    start.tm_mon = kClockMonth - 1;
    start.tm_mday = kClockDay;
    start.tm_hour = kClockHour;
    start.tm_min = kClockMinute;
    start.tm_isdst = -1;
    foundation::Clock::setFixed(static_cast<foundation::TimePoint>(std::mktime(&start)));

    std::vector<std::string> paths;
    for (int i = 0; i < documents; ++i) {
        const fs::path path = root / "docs" / ("Document " + std::to_string(i) + ".qxp");
        // The page text enters the JSON unescaped, which works because pageText yields only
        // letters, digits and spaces, as in "Page of document 0".
        std::ofstream(path) << R"({"type": "project", "layouts": [{"pages": [{"texts": [{"text": ")" << pageText(i)
                            << R"(", "x": )" << kPageTextX << R"(, "y": )" << kPageTextY << R"(, "size": )"
                            << kPageTextSize << "}]}]}]}";
        paths.push_back(path.string());
    }
    scaffolding();

    BatchResult batch;
    {
        qxphost::Host host;
        if (!host.loadXTension(std::string(LOTVANE_BUNDLE_DIR) + "/Corvel Lotvane 9.xnt").loaded()) std::abort();
        host.buildMenus();
        auto& user = automation::User::shared();
        const std::string out = (root / "out").string();
        std::chrono::steady_clock::time_point started;
        Usage usageAtStart;
        // The wait grows with the batch: 10 documents give 0.3 * 12 = 3.6 seconds.
        user.later()
            .run("choose the folder", [&](automation::User& a) { a.answerNextOpenPanel({out}); })
            .click("destFolderButton")
            .setCheckBox("activateSaveToFileButton", true)
            .run("start the clock",
                 [&](automation::User& a) {
                     // The scripted user holds the answer; the benchmark keeps
                     // no copy of its own beside the process's.
                     a.answerNextOpenPanel(std::move(paths));
                     usageAtStart = Usage::now();
                     if (toggleCollection) CALLGRIND_TOGGLE_COLLECT;
                     markSystemCallTrace(kMeasuredPartBegins);
                     started = std::chrono::steady_clock::now();
                 })
            .click("fileListAddButton")
            .click("printButton")
            .wait(0.3 * (documents + 2))
            .run("stop the clock",
                 [&](automation::User&) {
                     // The wall clock is read first here but last in the starting step, which
                     // keeps the trace marks and collection toggles out of wallSeconds;
                     // batch.usage still spans them.
                     batch.wallSeconds =
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                     markSystemCallTrace(kMeasuredPartEnds);
                     if (toggleCollection) CALLGRIND_TOGGLE_COLLECT;
                     batch.usage = Usage::now().since(usageAtStart);
                 })
            .click("doneButton");
        user.chooseMenuItem("Utilities/Corvel Lotvane...");
        batch.hostSeconds = host.printing().totalOutputSeconds();
        batch.layouts = host.printing().jobCount();
    }
    scaffolding();
    for (const auto& entry : fs::directory_iterator(root / "out"))
        if (entry.path().extension() == ".pdf") ++batch.files;
    if (!keepOutput) fs::remove_all(root);
    scaffolding();
    return batch;
}

}  // namespace bench
