#pragma once
// Permission bits do not bind root, and the tests may well run as root (CI
// does): there a test whose fault is a read-only folder would pass without
// the fault ever happening. Such a test runs the part that meets the fault
// through runUnprivileged.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The user and group "nobody".
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

namespace detail {

inline std::string describeErrno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Gives `folder` and everything in it to the unprivileged user, so that the
// user meets the same permission bits that the test's own user would.
inline std::string handOver(const std::string& folder) {
    std::error_code ec;
    if (::lchown(folder.c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0)
        return describeErrno("cannot hand over " + folder);
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (::lchown(it->path().c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0)
            return describeErrno("cannot hand over " + it->path().string());
    }
    return ec ? "cannot list " + folder + ": " + ec.message() : std::string();
}

inline void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return;
        done += static_cast<std::size_t>(put);
    }
}

inline std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace detail

// Runs `body` and returns the text it returns. As root, `folder` (the test's
// scratch folder) is first handed to an unprivileged user, and `body` runs in
// a child process as that user; otherwise it simply runs here. `body` must not
// use test assertions, which a child process cannot report: it returns what
// the test then checks. A child that cannot drop root or that dies fails the
// test.
inline std::string runUnprivileged(const std::string& folder, const std::function<std::string()>& body) {
    if (::geteuid() != 0) return body();
    if (const std::string error = detail::handOver(folder); !error.empty()) {
        ADD_FAILURE() << error;
        return {};
    }
    int channel[2];
    if (::pipe(channel) != 0) {
        ADD_FAILURE() << detail::describeErrno("cannot make a pipe");
        return {};
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << detail::describeErrno("cannot start a process");
        ::close(channel[0]);
        ::close(channel[1]);
        return {};
    }
    if (child == 0) {
        ::close(channel[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedGroup) != 0 || ::setuid(kUnprivilegedUser) != 0) {
            detail::writeAll(channel[1], detail::describeErrno("cannot drop root"));
            ::_exit(2);
        }
        detail::writeAll(channel[1], body());
        ::_exit(0);  // no exit handlers: they belong to the parent
    }
    ::close(channel[1]);
    std::string text = detail::readAll(channel[0]);
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status)) {
        ADD_FAILURE() << "the unprivileged run ended by signal " << WTERMSIG(status);
    } else if (WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the unprivileged run failed: " << text;
    }
    return text;
}

}  // namespace testsupport
