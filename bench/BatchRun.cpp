// One batch in a fresh process, for bench/run: the wall time, the host's
// share of it and the process's peak resident size, as "key value" lines.
//
//   batch_run [--whole-process] DOCUMENTS [FOLDER]
//
// FOLDER keeps the output (for comparing it). Under callgrind, only the
// measured part is counted (started with --collect-atstart=no); with
// --whole-process callgrind counts the whole process (started with its
// collection on) but for the benchmark's own scaffolding: writing the
// documents beforehand and counting and removing the files afterwards.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Batch.h"

int main(int argc, char** argv) {
    const bool wholeProcess = argc > 1 && std::strcmp(argv[1], "--whole-process") == 0;
    if (wholeProcess) {
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: batch_run [--whole-process] DOCUMENTS [FOLDER]\n");
        return 2;
    }
    const int documents = std::atoi(argv[1]);
    const bool keep = argc == 3;
    const std::filesystem::path root =
        keep ? std::filesystem::path(argv[2])
             : std::filesystem::temp_directory_path() / ("lotvane-batch-" + std::to_string(getpid()));
    const bench::BatchResult batch = bench::runBatch(
        documents, root, keep, wholeProcess ? bench::Counted::WholeProcess : bench::Counted::MeasuredPart);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("layouts %zu\nfiles %zu\nwall_seconds %.6f\nhost_seconds %.6f\npeak_rss_kib %ld\n", batch.layouts,
                batch.files, batch.wallSeconds, batch.hostSeconds, usage.ru_maxrss);
    batch.usage.print(stdout);
    return batch.files == static_cast<std::size_t>(documents) ? 0 : 1;
}
