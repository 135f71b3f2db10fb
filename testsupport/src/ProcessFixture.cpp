/*
 * Builds a test's private process state and takes it down again. The constructor resets, makes the
 * folder, then saves each variable just before overwriting it; the destructor resets, plays that
 * saved list back and deletes the folder. The clock is fixed after a reset, never before, because
 * the reset would return it to system time.
 */
#include "testsupport/ProcessFixture.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "foundation/ProcessReset.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// What every test expects of its environment besides HOME.
const std::pair<const char*, const char*> kEnvironment[] = {
    {"TZ", "UTC"},
    {"LANG", "en_US.UTF-8"},
    {"LC_ALL", "C.UTF-8"},
};

// Copies the value, since a later setenv may invalidate getenv's pointer; nullopt keeps "unset"
// apart from "set but empty".
std::optional<std::string> environmentValue(const char* name) {
    if (const char* v = std::getenv(name)) return std::string(v);
    return std::nullopt;
}

std::string makeTemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X's in place, so the pattern
    // becomes the folder's path.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/lotvane-test-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary HOME from " + pattern);
    return pattern;
}

}  // namespace

ProcessFixture::ProcessFixture(ProcessOptions options) : options_(options) {
    foundation::resetProcess();
    // If this throws, no variable has been changed yet, so nothing needs restoring although the
    // destructor will not run.
    home_ = makeTemporaryFolder();
    savedEnvironment_.emplace_back("HOME", environmentValue("HOME"));
    ::setenv("HOME", home_.c_str(), 1);
    for (const auto& [name, value] : kEnvironment) {
        savedEnvironment_.emplace_back(name, environmentValue(name));
        ::setenv(name, value, 1);
    }
    ::tzset();
    applyClock();
}

ProcessFixture::~ProcessFixture() {
    // A reset must not throw; if one does anyway, the folder and environment
    // are still put back, and the test has already been reported.
    try {
        foundation::resetProcess();
    } catch (...) {}
    for (auto it = savedEnvironment_.rbegin(); it != savedEnvironment_.rend(); ++it) {
        if (it->second)
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            ::unsetenv(it->first.c_str());
    }
    ::tzset();
    removeTestFolder(home_);
}

std::string ProcessFixture::path(const std::string& relative) const { return (fs::path(home_) / relative).string(); }

void ProcessFixture::resetAgain() {
    foundation::resetProcess();
    applyClock();
}

void ProcessFixture::applyClock() const {
    if (options_.clock) foundation::Clock::setFixed(*options_.clock);
}

void removeTestFolder(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    // remove_all cannot empty a folder without write permission.
    for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // A folder is yielded before increment enters it, so its permissions are widened in time.
        // Links are passed over because fs::permissions would follow them to their target.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    ec.clear();
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
}

}  // namespace testsupport
