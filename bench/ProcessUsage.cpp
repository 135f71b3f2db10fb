// A whole process's cost, as the operating system accounts it: runs one
// command to its end and prints, as "key value" lines, its wall time (from
// just before the start to just after it is reaped), the CPU time it spent in
// user and in kernel mode, their sum, its minor page faults and its peak
// resident size, all from wait4() on the finished child. Start-up, set-up and
// quitting are included: this is what a user's process costs.
//
//   process_usage [--output FILE] -- COMMAND [ARG...]
//
// The command's standard output and error go to FILE (default /dev/null), so
// that printing costs both sides of a comparison the same. Exits with the
// command's status (125 when it could not be started, 128 + n when signal n
// ended it).

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

int usage() {
    std::fprintf(stderr, "usage: process_usage [--output FILE] -- COMMAND [ARG...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string output = "/dev/null";
    int first = 1;
    if (first + 1 < argc && std::strcmp(argv[first], "--output") == 0) {
        output = argv[first + 1];
        first += 2;
    }
    if (first >= argc || std::strcmp(argv[first], "--") != 0 || first + 1 >= argc) return usage();
    char** command = argv + first + 1;

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("process_usage: fork");
        return 125;
    }
    if (child == 0) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(125);
        ::close(fd);
        execvp(command[0], command);
        _exit(125);
    }
    int status = 0;
    rusage used{};
    if (wait4(child, &status, 0, &used) != child) {
        std::perror("process_usage: wait4");
        return 125;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double user = seconds(used.ru_utime);
    const double system = seconds(used.ru_stime);
    std::printf(
        "wall_seconds %.6f\nuser_seconds %.6f\nsystem_seconds %.6f\ncpu_seconds %.6f\nminor_faults %ld\n"
        "peak_rss_kib %ld\n",
        wall, user, system, user + system, used.ru_minflt, used.ru_maxrss);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 125;
}
