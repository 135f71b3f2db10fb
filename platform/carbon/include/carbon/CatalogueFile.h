#pragma once
// The catalogue file ("Library/Application Support/Carbon/Catalogue.json" in
// HOME): the volume and folder ids handed out so far, so that an FSSpec
// stored in a settings file names the same folder in a later run.
//
// The file is outside input: it may be stale, edited or damaged. Reading it
// keeps only what can be trusted, so that a stored id never names another
// folder than the one it was given to:
//   - a number counts only when it is a whole number within its range;
//   - a volume is "/Volumes/<name>" with an id from -101 down (-100 is the
//     start-up volume, which is never stored);
//   - a folder is an absolute path written plainly (no empty, "." or ".."
//     component, not a volume root) with an id from 100 up, its key the id's
//     decimal text exactly;
//   - an id or a path met twice is dropped everywhere it appears, since no
//     one of its entries can be trusted more than another;
//   - the counters start past every id kept, whatever the file says.
// What is left maps every id to one path and every path to one id.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace carbon {

inline constexpr std::int32_t kFirstCatalogueNodeId = 100;
inline constexpr std::int32_t kFirstCatalogueVolumeId = -101;
inline constexpr std::int32_t kLastCatalogueVolumeId = INT16_MIN;

struct Catalogue {
    std::map<std::string, std::int16_t> volumeIds;  // root -> id
    std::map<std::int16_t, std::string> volumeRoots;
    std::map<std::string, std::int32_t> nodeIds;  // path -> id
    std::map<std::int32_t, std::string> nodePaths;
    // The next ids to hand out. Wider than the ids, so that a counter can
    // stand past the last id; handing out then looks for a free one.
    std::int64_t nextNode = kFirstCatalogueNodeId;
    std::int32_t nextVolume = kFirstCatalogueVolumeId;

    // A new id for `root` or `path`, recorded; std::nullopt when every id
    // of the range is taken.
    std::optional<std::int16_t> addVolume(const std::string& root);
    std::optional<std::int32_t> addNode(const std::string& path);
    // Records `id` for `path`, replacing what either had.
    void setNode(std::int32_t id, const std::string& path);
};

// The catalogue a file's text holds: empty when the text is not a JSON
// object (a damaged file starts afresh).
Catalogue readCatalogue(std::string_view text);
// The file's text for a catalogue.
std::string writeCatalogue(const Catalogue& catalogue);

// The rules an entry must meet to be read.
bool isCatalogueVolumeRoot(std::string_view root);
bool isCatalogueNodePath(std::string_view path);

}  // namespace carbon
