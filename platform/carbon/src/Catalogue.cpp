#include "Catalogue.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "carbon/CatalogueFile.h"
#include "carbon/Files.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"

namespace carbon::detail {
namespace {

constexpr std::size_t kMaxCatalogueSize = 64 << 20;

struct State {
    bool loaded = false;
    std::string file;
    Catalogue catalogue;  // the boot volume is not stored
};

std::mutex& lock() {
    static std::mutex m;
    return m;
}

State& state() {
    static State s;
    static const foundation::ProcessResetRegistration reset{"carbon.catalogue", foundation::ResetLayer::Cocoa + 10,
                                                            [] { resetCatalogue(); }};
    return s;
}

void save(const State& s) {
    if (s.file.empty()) return;
    // A catalogue that cannot be written costs only the ids' stability.
    std::error_code ec;
    std::filesystem::create_directories(foundation::parentFolder(s.file), ec);
    foundation::writeFileAtomically(s.file, writeCatalogue(s.catalogue));
}

void load(State& s) {
    if (s.loaded) return;
    s.loaded = true;
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home != '/') return;
    s.file = foundation::joinPath(home, "Library/Application Support/Carbon/Catalogue.json");
    // What cannot be trusted in the file is dropped (CatalogueFile.h); an
    // unreadable file starts afresh, and ids given from now on are kept.
    if (auto bytes = foundation::readWholeFile(s.file, kMaxCatalogueSize))
        s.catalogue = readCatalogue(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace

std::string volumeRootOf(const std::string& path) {
    static const std::string volumes = "/Volumes/";
    if (path.rfind(volumes, 0) == 0 && path.size() > volumes.size()) {
        const auto end = path.find('/', volumes.size());
        return path.substr(0, end);
    }
    return "/";
}

std::string volumeName(const std::string& root) {
    if (root == "/") return foundation::bootVolumeName();
    return foundation::hfsNameFromPosixName(foundation::lastPathComponent(root));
}

std::int16_t volumeRefNum(const std::string& root) {
    if (root == "/") return kBootVolumeRefNum;
    std::lock_guard g(lock());
    State& s = state();
    load(s);
    if (auto it = s.catalogue.volumeIds.find(root); it != s.catalogue.volumeIds.end()) return it->second;
    // With every id taken, the volume gets none (0 names no volume).
    const auto id = s.catalogue.addVolume(root);
    if (!id) return 0;
    save(s);
    return *id;
}

std::optional<std::string> volumeRoot(std::int16_t vRefNum) {
    if (vRefNum == kBootVolumeRefNum) return "/";
    std::lock_guard g(lock());
    State& s = state();
    load(s);
    if (auto it = s.catalogue.volumeRoots.find(vRefNum); it != s.catalogue.volumeRoots.end()) return it->second;
    return std::nullopt;
}

std::int32_t nodeId(const std::string& path) {
    if (volumeRootOf(path) == path) return fsRtDirID;
    std::lock_guard g(lock());
    State& s = state();
    load(s);
    if (auto it = s.catalogue.nodeIds.find(path); it != s.catalogue.nodeIds.end()) return it->second;
    // With every id taken, the folder gets none (0 names no folder).
    const auto id = s.catalogue.addNode(path);
    if (!id) return 0;
    save(s);
    return *id;
}

std::optional<std::string> nodePath(std::int16_t vRefNum, std::int32_t id) {
    auto root = volumeRoot(vRefNum);
    if (!root) return std::nullopt;
    if (id == fsRtDirID) return root;
    std::lock_guard g(lock());
    State& s = state();
    load(s);
    auto it = s.catalogue.nodePaths.find(id);
    if (it == s.catalogue.nodePaths.end() || volumeRootOf(it->second) != *root) return std::nullopt;
    return it->second;
}

void nodeMoved(const std::string& from, const std::string& to) {
    std::lock_guard g(lock());
    State& s = state();
    load(s);
    std::vector<std::pair<std::int32_t, std::string>> moved;
    for (const auto& [path, id] : s.catalogue.nodeIds) {
        if (path == from || path.rfind(from + "/", 0) == 0) moved.emplace_back(id, to + path.substr(from.size()));
    }
    if (moved.empty()) return;
    // An entry already at a new path (an item that was there before) gives
    // way: the moved item keeps its id.
    for (const auto& [id, path] : moved) s.catalogue.setNode(id, path);
    save(s);
}

void resetCatalogue() {
    std::lock_guard g(lock());
    state() = State{};
}

}  // namespace carbon::detail
