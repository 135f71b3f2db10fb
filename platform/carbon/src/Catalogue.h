#pragma once
// The ids of volumes and folders (and of files whose names had to be
// shortened), kept in "$HOME/Library/Application Support/Carbon/Catalogue.json"
// so that they stay the same across runs. HOME is read when the catalogue is
// first used after a process reset.

#include <cstdint>
#include <optional>
#include <string>

namespace carbon::detail {

// The volume that holds an absolute path: "/Volumes/<name>" or "/".
std::string volumeRootOf(const std::string& path);
// The volume's name: the boot volume's configured name, or the folder name
// under /Volumes.
std::string volumeName(const std::string& volumeRoot);

std::int16_t volumeRefNum(const std::string& volumeRoot);
std::optional<std::string> volumeRoot(std::int16_t vRefNum);

// The id of a folder (fsRtDirID for a volume root); one is given on first
// sight and stored.
std::int32_t nodeId(const std::string& path);
// The path of a node of the volume; fsRtDirID is the volume root.
std::optional<std::string> nodePath(std::int16_t vRefNum, std::int32_t id);

// An item changed its path: the entries at and below `from` follow it.
void nodeMoved(const std::string& from, const std::string& to);

void resetCatalogue();

}  // namespace carbon::detail
