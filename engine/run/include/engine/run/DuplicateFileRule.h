#pragma once
// What a run does when the file it is about to write already exists, by the
// rule of the settings: 0 replace it, 1 keep it (and write nothing), 2 write
// over it, 3 ask. Destructive steps refuse relative paths and remove a
// symbolic link itself, never what it points to.

#include <functional>
#include <string>

namespace engine {

enum class DuplicateFileAction {
    write,         // no file there, or it may be written over
    keepExisting,  // the existing file stays; nothing is written
    stopRun,       // the user stopped the run
    failed,        // the existing file could not be removed
};

// The question of rule 3: 0 replace, 1 keep the existing file, 2 stop the run.
using DuplicateFileQuestion = std::function<int(const std::string& path)>;

// A regular file (or a link) is at the path; a folder is no file.
bool outputFileExists(const std::string& path);

// Removes the file at an absolute path (a link itself); 0 or an errno value.
int removeOutputFile(const std::string& path);

// Applies the rule to `path`. `stopRequested` tells whether the run was
// asked to stop meanwhile (checked after the question).
DuplicateFileAction applyDuplicateFileRule(const std::string& path, long rule, const DuplicateFileQuestion& ask,
                                           const std::function<bool()>& stopRequested);

}  // namespace engine
