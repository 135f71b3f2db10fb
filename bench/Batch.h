#pragma once
// The measured batch: one-page documents added to the generation-9 bundle's
// list in the simulated host and saved as PDF files, the scripted user
// pressing Print and the run's 0.3-second timer on virtual time, so only
// real work is measured. Shared by the benchmark programs.

#include <cstddef>
#include <filesystem>
#include <string>

#include "PageDate.h"
#include "Usage.h"

namespace bench {

// The text each document's page carries; the plain cairo baseline draws the
// same line at the same place.
std::string pageText(int document);
inline constexpr double kPageTextX = 72, kPageTextY = 144, kPageTextSize = 24;

// Written (to no file) at the start and the end of the measured part, so
// that a trace of the process's system calls shows where it lies.
inline constexpr const char* kMeasuredPartBegins = "measured part begins";
inline constexpr const char* kMeasuredPartEnds = "measured part ends";
void markSystemCallTrace(const char* text);

struct BatchResult {
    double wallSeconds = 0;  // from adding the documents to the end of the run
    double hostSeconds = 0;  // the host's own rendering and writing within it
    Usage usage;             // the process's resource usage within the same part
    std::size_t layouts = 0;
    std::size_t files = 0;  // PDF files found in the folder afterwards
};

// What callgrind counts of a run.
enum class Counted {
    // Only the measured part: collection is switched on at its start and off
    // at its end (callgrind started with --collect-atstart=no).
    MeasuredPart,
    // A user's whole process: starting, loading the bundle, the list, the
    // run and quitting. Collection stays on but for the benchmark's own
    // scaffolding, which no user's process has: writing the documents
    // beforehand, and counting and removing the files afterwards.
    WholeProcess,
};

// Runs the batch in `root` (made afresh, HOME pointed at it): the window
// opens, the destination is chosen, then the measured part: the documents
// are added with the Add command and Print is pressed. The output is left in
// root/out when keepOutput is set, otherwise root is removed.
BatchResult runBatch(int documents, const std::filesystem::path& root, bool keepOutput = false,
                     Counted counted = Counted::MeasuredPart);

}  // namespace bench
