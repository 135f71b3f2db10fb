// The user's changes to files while the application runs. They act on the
// file system directly, as the Finder does: the application learns of them
// only when it looks at the files again.

#include <filesystem>
#include <system_error>

#include "Text.h"
#include "automation/Error.h"
#include "automation/User.h"

namespace automation {

namespace fs = std::filesystem;
using detail::quoted;

void User::deleteItem(const std::string& path) {
    log("delete " + quoted(path));
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error)))
        throw Error("There is no file or folder " + quoted(path) + " to delete.");
    fs::remove_all(path, error);
    if (error) throw Error("Cannot delete " + quoted(path) + ": " + error.message() + ".");
}

void User::moveItem(const std::string& from, const std::string& to) {
    log("move " + quoted(from) + " to " + quoted(to));
    std::error_code error;
    if (!fs::exists(fs::symlink_status(from, error)))
        throw Error("There is no file or folder " + quoted(from) + " to move.");
    fs::path target = to;
    if (fs::is_directory(target, error)) {
        target /= fs::path(from).filename();
    } else if (!fs::is_directory(target.parent_path().empty() ? fs::path(".") : target.parent_path(), error)) {
        throw Error("There is no folder to move " + quoted(from) + " into: " + quoted(to) + ".");
    }
    if (fs::exists(fs::symlink_status(target, error)))
        throw Error("Cannot move " + quoted(from) + ": " + quoted(target.string()) + " exists.");
    fs::rename(from, target, error);
    if (error)
        throw Error("Cannot move " + quoted(from) + " to " + quoted(target.string()) + ": " + error.message() + ".");
}

}  // namespace automation
