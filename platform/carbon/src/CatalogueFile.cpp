/*
 * Translates between the catalogue's JSON text and pairs of maps that lead from path to id and
 * back, and hands out new ids. Reading filters each entry by form and range, lets keepUnique drop
 * ambiguous ones, and then moves the counters past the ids that were kept. Volume ids count down
 * and node ids count up; once a counter has run out, the adding methods search the maps for a gap
 * instead. The two maps of a pair must mirror each other, so a change to one needs the matching
 * change to the other.
 */
#include "carbon/CatalogueFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Strings.h"

namespace carbon {

namespace {

// A JSON number that is a whole number within [low, high]; anything else
// (text, a fraction, 1e300, a value past the range) is not read.
std::optional<std::int64_t> wholeNumber(const nlohmann::json& value, std::int64_t low, std::int64_t high) {
    // The JSON parser stores 100 as unsigned and -100 as signed. The comparison stays unsigned so
    // that a value above the signed 64-bit range cannot wrap to a negative one, and a negative
    // `high` is ruled out before its cast would make it huge.
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (high < 0 || n > static_cast<std::uint64_t>(high)) return std::nullopt;
        const auto v = static_cast<std::int64_t>(n);
        return v >= low ? std::optional(v) : std::nullopt;
    }
    // This test is also true for unsigned numbers, so it has to come after the branch above.
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n >= low && n <= high ? std::optional(n) : std::nullopt;
    }
    // A whole number written as 1e2 arrives here as a double and is read as 100; 100.5 is refused.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // The range is checked on the double before any cast.
        if (!std::isfinite(d) || d != std::trunc(d) || d < static_cast<double>(low) || d > static_cast<double>(high))
            return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

// A key that is exactly an id's decimal text ("100", never "0100", "+100"
// or " 100"), within [low, high].
std::optional<std::int64_t> idKey(std::string_view key, std::int64_t low, std::int64_t high) {
    // from_chars stops at the first character that is no digit and takes leading zeros. The `end`
    // test therefore refuses "12x", and turning the number back into text refuses "0100".
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), n);
    if (error != std::errc() || end != key.data() + key.size() || std::to_string(n) != key) return std::nullopt;
    return n >= low && n <= high ? std::optional(n) : std::nullopt;
}

// An empty component comes from a doubled or trailing slash, which would give one item a second
// spelling in the catalogue.
bool isPlainComponent(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('\0') == std::string_view::npos;
}

// Keeps the entries whose id and whose path each occur once.
template <class Id>
void keepUnique(const std::vector<std::pair<std::string, Id>>& entries, std::map<std::string, Id>& ids,
                std::map<Id, std::string>& paths) {
    // Counting comes first so that all parties to a clash are dropped, not just the later ones.
    // With 5000 and 5001 both naming "/a" and 5002 naming "/b", only 5002 is kept.
    std::map<std::string, int> pathCount;
    std::map<Id, int> idCount;
    for (const auto& [path, id] : entries) {
        ++pathCount[path];
        ++idCount[id];
    }
    for (const auto& [path, id] : entries) {
        if (pathCount[path] != 1 || idCount[id] != 1) continue;
        ids[path] = id;
        paths[id] = path;
    }
}

}  // namespace

// The boot volume "/" is refused here, as are "/Volumes/" with its empty name and "/Volumes/A/B",
// which lies below a root.
bool isCatalogueVolumeRoot(std::string_view root) {
    constexpr std::string_view kVolumes = "/Volumes/";
    if (root.substr(0, kVolumes.size()) != kVolumes) return false;
    const std::string_view name = root.substr(kVolumes.size());
    return isPlainComponent(name) && name.find('/') == std::string_view::npos;
}

// Checks the text between each pair of slashes in turn. "/a/" fails because its last component is
// empty, and "/" fails on its length.
bool isCatalogueNodePath(std::string_view path) {
    if (path.size() < 2 || path.front() != '/') return false;
    std::size_t start = 1;
    for (;;) {
        const std::size_t end = path.find('/', start);
        if (!isPlainComponent(path.substr(start, end == std::string_view::npos ? end : end - start))) return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // A volume's root is its folder 2, never a catalogued folder.
    return !isCatalogueVolumeRoot(path);
}

// Gives no thought to an id that `root` may already have, so callers look in volumeIds first;
// otherwise the old id would stay behind in volumeRoots. Returns nothing when the whole range is
// in use.
std::optional<std::int16_t> Catalogue::addVolume(const std::string& root) {
    std::int32_t id = nextVolume;
    if (id < kLastCatalogueVolumeId) {
        // Every id below the counter was handed out: the highest free one.
        id = kFirstCatalogueVolumeId;
        // Walks from the highest id down while the ids are consecutive, so it stops at the first
        // gap: with -100, -101 and -103 in use from a first id of -100, it gives -102.
        for (auto it = volumeRoots.rbegin(); it != volumeRoots.rend() && it->first == id; ++it) --id;
        if (id < kLastCatalogueVolumeId) return std::nullopt;
    } else {
        --nextVolume;
    }
    const auto volume = static_cast<std::int16_t>(id);
    volumeIds[root] = volume;
    volumeRoots[volume] = root;
    return volume;
}

// The id is held in 64 bits because the counter may stand at INT32_MAX + 1, which marks it as used
// up, and because the search below may step there too.
std::optional<std::int32_t> Catalogue::addNode(const std::string& path) {
    std::int64_t id = nextNode;
    if (id > INT32_MAX) {
        // Every id past the counter was handed out: the lowest free one.
        id = kFirstCatalogueNodeId;
        for (auto it = nodePaths.lower_bound(kFirstCatalogueNodeId); it != nodePaths.end() && it->first == id; ++it)
            ++id;
        if (id > INT32_MAX) return std::nullopt;
    } else {
        ++nextNode;
    }
    setNode(static_cast<std::int32_t>(id), path);
    return static_cast<std::int32_t>(id);
}

// Both old partners go before the new pair is stored. With 5000 for "/a" and 5001 for "/b",
// setNode(5000, "/b") removes "/a" and 5001 and leaves just 5000 for "/b".
void Catalogue::setNode(std::int32_t id, const std::string& path) {
    if (auto old = nodePaths.find(id); old != nodePaths.end()) nodeIds.erase(old->second);
    if (auto old = nodeIds.find(path); old != nodeIds.end()) nodePaths.erase(old->second);
    nodeIds[path] = id;
    nodePaths[id] = path;
}

Catalogue readCatalogue(std::string_view text) {
    Catalogue catalogue;
    // The last argument turns off exceptions: broken text gives a discarded value, and the caller
    // gets an empty catalogue with its initial counters.
    const auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return catalogue;

    std::vector<std::pair<std::string, std::int16_t>> volumes;
    if (auto found = j.find("volumes"); found != j.end() && found->is_object()) {
        for (const auto& [root, id] : found->items()) {
            const auto n = wholeNumber(id, kLastCatalogueVolumeId, kFirstCatalogueVolumeId);
            if (n && isCatalogueVolumeRoot(root)) volumes.emplace_back(root, static_cast<std::int16_t>(*n));
        }
    }
    keepUnique(volumes, catalogue.volumeIds, catalogue.volumeRoots);

    // Here the id is the JSON key and the path its value, the other way round from "volumes". Both
    // lists are built as path and id so that keepUnique serves the two.
    std::vector<std::pair<std::string, std::int32_t>> nodes;
    if (auto found = j.find("nodes"); found != j.end() && found->is_object()) {
        for (const auto& [key, path] : found->items()) {
            const auto n = idKey(key, kFirstCatalogueNodeId, INT32_MAX);
            if (n && path.is_string() && isCatalogueNodePath(path.get_ref<const std::string&>()))
                nodes.emplace_back(path.get<std::string>(), static_cast<std::int32_t>(*n));
        }
    }
    keepUnique(nodes, catalogue.nodeIds, catalogue.nodePaths);

    // The counters start past every id kept, whatever the file says.
    if (auto found = j.find("nextNode"); found != j.end())
        if (auto n = wholeNumber(*found, kFirstCatalogueNodeId, std::int64_t{INT32_MAX} + 1)) catalogue.nextNode = *n;
    // The map is sorted, so its last key is the highest id. If the text says 5000 but 6000 was
    // kept, the counter becomes 6001.
    if (!catalogue.nodePaths.empty())
        catalogue.nextNode = std::max(catalogue.nextNode, std::int64_t{catalogue.nodePaths.rbegin()->first} + 1);
    if (auto found = j.find("nextVolume"); found != j.end())
        if (auto n = wholeNumber(*found, kLastCatalogueVolumeId - 1, kFirstCatalogueVolumeId))
            catalogue.nextVolume = static_cast<std::int32_t>(*n);
    // Volume ids go downwards, so the counter belongs one below the lowest kept id, which is the
    // first key.
    if (!catalogue.volumeRoots.empty())
        catalogue.nextVolume = std::min(catalogue.nextVolume, std::int32_t{catalogue.volumeRoots.begin()->first} - 1);
    return catalogue;
}

// The counters are written even when some entries are left out, so an id skipped here is not
// handed out again while the counter still has room.
std::string writeCatalogue(const Catalogue& catalogue) {
    nlohmann::json j = nlohmann::json::object();
    j["nextNode"] = catalogue.nextNode;
    j["nextVolume"] = catalogue.nextVolume;
    j["volumes"] = nlohmann::json::object();
    j["nodes"] = nlohmann::json::object();
    // A path that is not UTF-8 has no JSON form: its id holds for this run only.
    for (const auto& [root, id] : catalogue.volumeIds)
        if (foundation::isValidUtf8(root)) j["volumes"][root] = id;
    for (const auto& [id, path] : catalogue.nodePaths)
        if (foundation::isValidUtf8(path)) j["nodes"][std::to_string(id)] = path;
    // dump throws on text that is not UTF-8, which is why the loops above filter the paths.
    return j.dump(1);
}

}  // namespace carbon
