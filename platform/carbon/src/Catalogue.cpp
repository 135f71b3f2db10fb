#include "Catalogue.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "carbon/Files.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"

namespace carbon::detail {
namespace {

constexpr std::int32_t kFirstNodeId = 100;
constexpr std::size_t kMaxCatalogueSize = 64 << 20;

struct State {
    bool loaded = false;
    std::string file;
    std::map<std::string, std::int16_t> volumeIds;  // root -> id (the boot volume is not stored)
    std::map<std::int16_t, std::string> volumeRoots;
    std::map<std::int32_t, std::string> nodePaths;
    std::map<std::string, std::int32_t> nodeIds;
    std::int32_t nextNode = kFirstNodeId;
    std::int16_t nextVolume = kBootVolumeRefNum - 1;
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

void save(State& s) {
    if (s.file.empty()) return;
    nlohmann::json j;
    j["nextNode"] = s.nextNode;
    j["nextVolume"] = s.nextVolume;
    for (const auto& [root, id] : s.volumeIds) j["volumes"][root] = id;
    for (const auto& [id, path] : s.nodePaths) j["nodes"][std::to_string(id)] = path;
    // A catalogue that cannot be written costs only the ids' stability.
    std::error_code ec;
    std::filesystem::create_directories(foundation::parentFolder(s.file), ec);
    foundation::writeFileAtomically(s.file, j.dump(1));
}

void load(State& s) {
    if (s.loaded) return;
    s.loaded = true;
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home != '/') return;
    s.file = foundation::joinPath(home, "Library/Application Support/Carbon/Catalogue.json");
    auto bytes = foundation::readWholeFile(s.file, kMaxCatalogueSize);
    if (!bytes) return;
    try {
        const auto j = nlohmann::json::parse(bytes->begin(), bytes->end());
        const nlohmann::json none = nlohmann::json::object();
        const nlohmann::json volumes = j.value("volumes", none);
        const nlohmann::json nodes = j.value("nodes", none);
        for (const auto& [root, id] : volumes.items()) {
            const auto v = id.get<std::int16_t>();
            s.volumeIds[root] = v;
            s.volumeRoots[v] = root;
        }
        for (const auto& [id, path] : nodes.items()) {
            const auto n = static_cast<std::int32_t>(std::stol(id));
            s.nodePaths[n] = path.get<std::string>();
            s.nodeIds[path.get<std::string>()] = n;
        }
        s.nextNode = std::max(j.at("nextNode").get<std::int32_t>(), kFirstNodeId);
        s.nextVolume = std::min<std::int16_t>(j.at("nextVolume").get<std::int16_t>(), kBootVolumeRefNum - 1);
    } catch (const std::exception&) {
        // An unreadable catalogue starts afresh; ids given from now on are kept.
        s = State{};
        s.loaded = true;
        s.file = foundation::joinPath(home, "Library/Application Support/Carbon/Catalogue.json");
    }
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
    if (auto it = s.volumeIds.find(root); it != s.volumeIds.end()) return it->second;
    const std::int16_t id = s.nextVolume--;
    s.volumeIds[root] = id;
    s.volumeRoots[id] = root;
    save(s);
    return id;
}

std::optional<std::string> volumeRoot(std::int16_t vRefNum) {
    if (vRefNum == kBootVolumeRefNum) return "/";
    std::lock_guard g(lock());
    State& s = state();
    load(s);
    if (auto it = s.volumeRoots.find(vRefNum); it != s.volumeRoots.end()) return it->second;
    return std::nullopt;
}

std::int32_t nodeId(const std::string& path) {
    if (volumeRootOf(path) == path) return fsRtDirID;
    std::lock_guard g(lock());
    State& s = state();
    load(s);
    if (auto it = s.nodeIds.find(path); it != s.nodeIds.end()) return it->second;
    const std::int32_t id = s.nextNode++;
    s.nodeIds[path] = id;
    s.nodePaths[id] = path;
    save(s);
    return id;
}

std::optional<std::string> nodePath(std::int16_t vRefNum, std::int32_t id) {
    auto root = volumeRoot(vRefNum);
    if (!root) return std::nullopt;
    if (id == fsRtDirID) return root;
    std::lock_guard g(lock());
    State& s = state();
    load(s);
    auto it = s.nodePaths.find(id);
    if (it == s.nodePaths.end() || volumeRootOf(it->second) != *root) return std::nullopt;
    return it->second;
}

void nodeMoved(const std::string& from, const std::string& to) {
    std::lock_guard g(lock());
    State& s = state();
    load(s);
    bool changed = false;
    std::map<std::string, std::int32_t> ids;
    for (auto& [path, id] : s.nodeIds) {
        std::string now = path;
        if (path == from || path.rfind(from + "/", 0) == 0) {
            now = to + path.substr(from.size());
            s.nodePaths[id] = now;
            changed = true;
        }
        ids[now] = id;
    }
    if (!changed) return;
    s.nodeIds = std::move(ids);
    save(s);
}

void resetCatalogue() {
    std::lock_guard g(lock());
    state() = State{};
}

}  // namespace carbon::detail
