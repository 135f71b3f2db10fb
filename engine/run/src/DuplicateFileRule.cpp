#include "engine/run/DuplicateFileRule.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {

bool outputFileExists(const std::string& path) {
    // Asked for every layout: one lstat, without parsing the path into
    // components first. A link counts as itself, whatever it points to.
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return false;
    return !S_ISDIR(st.st_mode);
}

int removeOutputFile(const std::string& path) {
    // Only an absolute path is ever deleted, and a link is removed itself,
    // never what it points to.
    if (path.empty() || path.front() != '/') return EINVAL;
    std::error_code ec;
    if (!std::filesystem::remove(path, ec) && !ec) return ENOENT;
    return ec ? ec.value() : 0;
}

DuplicateFileAction applyDuplicateFileRule(const std::string& path, long rule, const DuplicateFileQuestion& ask,
                                           const std::function<bool()>& stopRequested) {
    if (!outputFileExists(path)) return DuplicateFileAction::write;
    if (rule == 3) {
        const int answer = ask ? ask(path) : 0;
        if (answer == 2) return DuplicateFileAction::stopRun;
        rule = answer == 1 ? 1 : 0;
    }
    if (stopRequested && stopRequested()) return DuplicateFileAction::stopRun;
    if (rule == 1) return DuplicateFileAction::keepExisting;
    if (rule == 2) return DuplicateFileAction::write;
    // Replace: a file that cannot be removed would be met by the host, so the
    // unit fails instead.
    return removeOutputFile(path) == 0 ? DuplicateFileAction::write : DuplicateFileAction::failed;
}

}  // namespace engine
