/*
 * Supports the harnesses with a failure report that ends the process, a scratch home folder, an
 * input splitter and a reference rule for number fields. The scratch folder is the one piece of
 * shared state: it is made, and the environment changed, on the first request, so a harness has to
 * ask before running code that reads HOME.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fuzz {

void propertyFailed(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz property failed: %s (%s:%d)\n", what, file, line);
    std::abort();
}

const std::string& scratchHome() {
    static const std::string home = [] {
        // In memory when the machine offers it: harnesses that save files
        // would otherwise spend most of their time waiting for the disk.
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "lotvane-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's inside pattern and returns a pointer into it, so the path is
        // copied out before pattern goes away.
        const char* made = ::mkdtemp(pattern.data());
        if (made == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        ::setenv("HOME", made, 1);
        ::setenv("TZ", "UTC", 1);
        return std::string(made);
    }();
    return home;
}

// Both views point into data and last no longer than it. Later NULs stay in the second part:
// "a\0b\0c" gives "a" and "b\0c".
std::pair<std::string_view, std::string_view> splitAtNul(const uint8_t* data, size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const size_t nul = all.find('\0');
    if (nul == std::string_view::npos) return {all, {}};
    return {all.substr(0, nul), all.substr(nul + 1)};
}

std::optional<std::int32_t> wholeNumberModel(const std::string& text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return std::nullopt;
    const std::string t = text.substr(begin, text.find_last_not_of(' ') - begin + 1);
    std::size_t i = t[0] == '-' || t[0] == '+' ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        v = v * 10 + (t[i] - '0');
        // Stopping here keeps v * 10 + 9 far inside long long however many digits follow, while
        // leading zeros pass at any length.
        if (v > 1LL << 32) return std::nullopt;
    }
    if (t[0] == '-') v = -v;
    // The sign is applied before this test, so -2147483648 is accepted and 2147483648 is not.
    if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

}  // namespace fuzz
