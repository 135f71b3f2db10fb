#pragma once
// File operations of the installers. They copy a product item (a bundle
// folder or a single file) exactly as it is, symbolic links and modes
// included, and remove an installed copy without ever following a link out
// of it. Every failure comes back as a FileError rather than an exception,
// because each one ends in an alert that shows its text.

#include <optional>
#include <string>

namespace installers {

struct FileError {
    std::string description;  // what failed, with the path concerned
    long code = 0;            // the system error number

    // "<description> (<code>)", the form the alerts show.
    std::string text() const;
};

using FileResult = std::optional<FileError>;  // empty means success

// True when anything, a dangling link included, is at `path`.
bool itemExists(const std::string& path);

// Copies the item at `from` to the new path `to` (which must not exist):
// folders recursively, symbolic links as links, files with their contents;
// permission bits and modification times are kept. Sockets, devices and
// pipes are refused. A copy that fails part way is removed again (a relative
// `to` included); when even that fails, the error says so.
FileResult copyItem(const std::string& from, const std::string& to);

// Removes the item at `path` and everything under it. Symbolic links are
// removed as links, never followed. Empty or relative paths, the root and
// paths with "." or ".." components are refused. A folder of ours that lacks
// write permission is given it first, so read-only folders carried in a
// product do not make it impossible to uninstall.
FileResult removeItem(const std::string& path);

// Renames `from` to `to` within one file system, refusing to replace an
// existing item at `to`.
FileResult moveItem(const std::string& from, const std::string& to);

// The outcome of placing a product into a target folder.
struct PlacementResult {
    bool installed = false;                // the new copy is in place
    std::optional<FileError> copyError;    // copying or placing failed
    std::optional<FileError> removeError;  // the previous copy could not be removed or put back
};

// Places a copy of `source` into `targetFolder` under its own name,
// replacing `previous` (a copy installed before, possibly elsewhere) when
// given. The previous copy is first set aside by a rename in its own folder;
// then the new copy is made under a hidden temporary name and renamed into
// place; only then is the set-aside copy deleted. At no point is the user
// left without a copy:
// - the previous copy cannot be set aside: `removeError` is set and nothing
//   has changed (nothing installed);
// - the copy or its final rename fails: the half-made copy is removed and the
//   previous copy put back under its name (`copyError`); should putting it
//   back fail, `removeError` tells where it was left;
// - the set-aside copy cannot be deleted: the new copy stays installed and
//   `removeError` reports the leftover.
// The target folder and the previous copy's folder are taken by their real
// paths first, so relative paths work and every cleanup reaches its item.
PlacementResult placeProduct(const std::string& source, const std::string& targetFolder,
                             const std::optional<std::string>& previous = std::nullopt);

}  // namespace installers
