#pragma once
// A temporary folder for a test, removed afterwards, with helpers that make
// fixture trees and describe a tree so that two trees can be compared.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace installers::testing {

class TempTree {
public:
    TempTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "installers-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
    }
    ~TempTree() {
        std::error_code ignored;
        // Read-only folders made by a test must become writable to go.
        for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& root() const { return root_; }
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }

    std::string folder(const std::string& relative) const {
        std::filesystem::create_directories(path(relative));
        return path(relative);
    }
    std::string file(const std::string& relative, const std::string& contents = "x", mode_t mode = 0644) const {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        std::ofstream(path(relative), std::ios::binary) << contents;
        ::chmod(path(relative).c_str(), mode);
        return path(relative);
    }
    std::string link(const std::string& relative, const std::string& target) const {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        std::filesystem::create_symlink(target, path(relative));
        return path(relative);
    }

private:
    std::string root_;
};

inline bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One line per item under `root` (itself included), in name order: its
// relative path, kind, permission bits and contents or link target.
inline std::vector<std::string> describeTree(const std::string& root) {
    std::vector<std::string> lines;
    auto describe = [&](const std::filesystem::path& p, const std::string& relative) {
        struct stat st {};
        ::lstat(p.c_str(), &st);
        std::ostringstream line;
        line << relative << ' ' << std::oct << (st.st_mode & 07777) << ' ';
        if (S_ISLNK(st.st_mode))
            line << "link->" << std::filesystem::read_symlink(p).string();
        else if (S_ISDIR(st.st_mode))
            line << "folder";
        else
            line << "file:" << readFile(p.string());
        lines.push_back(line.str());
    };
    describe(root, ".");
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        describe(it->path(), std::filesystem::relative(it->path(), root).string());
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The names in `folder`, sorted: what a test expects to find left there.
inline std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace installers::testing
