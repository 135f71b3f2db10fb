#pragma once
// Makes one rename fail on purpose. The installers move items with
// renameat2; the test program that links RenameFaults.cpp replaces it with a
// version that fails every rename onto one chosen path with a chosen error
// and passes all others to the kernel. That reaches failures a real file
// system only shows under a race (an old copy that cannot be put back).

#include <string>

namespace installers::testing {

class FailingRename {
public:
    FailingRename(const std::string& newPath, int error);
    ~FailingRename();
    FailingRename(const FailingRename&) = delete;
    FailingRename& operator=(const FailingRename&) = delete;
};

}  // namespace installers::testing
