#pragma once
// The process's resource usage over a part of its run, for the benchmark
// programs' "key value" lines: where wall time goes that instructions do not
// show (time in the kernel, page faults, waiting for or losing the processor).

#include <sys/resource.h>

#include <cstdio>

namespace bench {

struct Usage {
    double userSeconds = 0;
    double systemSeconds = 0;
    long minorFaults = 0;
    long voluntarySwitches = 0;
    long involuntarySwitches = 0;

    static Usage now() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
        };
        return {seconds(usage.ru_utime), seconds(usage.ru_stime), usage.ru_minflt, usage.ru_nvcsw, usage.ru_nivcsw};
    }

    Usage since(const Usage& start) const {
        return {userSeconds - start.userSeconds, systemSeconds - start.systemSeconds, minorFaults - start.minorFaults,
                voluntarySwitches - start.voluntarySwitches, involuntarySwitches - start.involuntarySwitches};
    }

    void print(std::FILE* out) const {
        std::fprintf(out,
                     "user_seconds %.6f\nsystem_seconds %.6f\nminor_faults %ld\nvoluntary_switches %ld\n"
                     "involuntary_switches %ld\n",
                     userSeconds, systemSeconds, minorFaults, voluntarySwitches, involuntarySwitches);
    }
};

}  // namespace bench
