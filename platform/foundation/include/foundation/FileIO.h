#pragma once
// Whole-file reads and atomic whole-file writes: a reader never meets half a
// file, and a failed write leaves the previous file as it was.

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "foundation/Value.h"

namespace foundation {

// Reads a regular file completely; std::nullopt and a description otherwise.
std::optional<Data> readWholeFile(const std::string& path, std::size_t maxSize, std::string* error = nullptr);

// Writes to a temporary file beside `path`, flushes it to disk and renames it
// over `path`. An existing target keeps its permission bits.
bool writeFileAtomically(const std::string& path, const Data& data, std::string* error = nullptr);
bool writeFileAtomically(const std::string& path, std::string_view text, std::string* error = nullptr);
// The file's bytes are the pieces one after the other, so a large text made
// in parts need not be joined in memory first.
bool writeFileAtomically(const std::string& path, const std::vector<std::string_view>& pieces,
                         std::string* error = nullptr);
// The file's bytes come from `produce`, which hands them to the sink piece by
// piece as it makes them, so they are never held whole. The sink answers false
// once writing failed; `produce` then stops and answers false, as it does
// when it fails itself (having set `error`). Either way nothing is replaced.
using ContentSink = std::function<bool(std::string_view)>;
using ContentWriter = std::function<bool(const ContentSink&)>;
bool writeFileAtomically(const std::string& path, const ContentWriter& produce, std::string* error = nullptr);

// What tells one version of a file from another without reading it: a file
// replaced, rewritten or touched has another identity. (A rewrite of the same
// size within the clock's resolution may keep it: a reader that must know
// compares the bytes too.)
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

// The identity of the regular file at `path` itself (a symbolic link is not
// followed); nothing for anything else or no file.
std::optional<FileIdentity> regularFileIdentity(const std::string& path);

}  // namespace foundation
