#include "RenameFaults.h"

#include <cerrno>
#include <cstdio>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::string gFailingPath;
int gFailingError = 0;

}  // namespace

namespace installers::testing {

FailingRename::FailingRename(const std::string& newPath, int error) {
    gFailingPath = newPath;
    gFailingError = error;
}

FailingRename::~FailingRename() {
    gFailingPath.clear();
    gFailingError = 0;
}

}  // namespace installers::testing

// Defined in the test program, so the installers' calls bind here rather
// than to the C library.
extern "C" int renameat2(int oldFolder, const char* oldPath, int newFolder, const char* newPath,
                         unsigned int flags) noexcept {
    if (!gFailingPath.empty() && newPath != nullptr && gFailingPath == newPath) {
        errno = gFailingError;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_renameat2, oldFolder, oldPath, newFolder, newPath, flags));
}
