// The catalogue file of the File Manager's ids ("Library/Application
// Support/Carbon/Catalogue.json"): the input is the file's text.
//
// Properties: what is read maps every volume id to one root and every folder
// id to one path, and back; every id is within its range and every entry
// meets the reader's rules; the counters stand past every id, so an id handed
// out next is new; what is written reads back the same; and a new entry takes
// an id nobody had.

#include "FuzzSupport.h"

#include <cstdint>
#include <string>

#include "carbon/CatalogueFile.h"

namespace {

void checkConsistent(const carbon::Catalogue& c) {
    FUZZ_CHECK(c.volumeIds.size() == c.volumeRoots.size());
    for (const auto& [root, id] : c.volumeIds) {
        const auto back = c.volumeRoots.find(id);
        FUZZ_CHECK(back != c.volumeRoots.end() && back->second == root);
        FUZZ_CHECK(id <= carbon::kFirstCatalogueVolumeId && id >= carbon::kLastCatalogueVolumeId);
        FUZZ_CHECK(id > c.nextVolume);
        FUZZ_CHECK(carbon::isCatalogueVolumeRoot(root));
    }
    FUZZ_CHECK(c.nodeIds.size() == c.nodePaths.size());
    for (const auto& [path, id] : c.nodeIds) {
        const auto back = c.nodePaths.find(id);
        FUZZ_CHECK(back != c.nodePaths.end() && back->second == path);
        FUZZ_CHECK(id >= carbon::kFirstCatalogueNodeId);
        FUZZ_CHECK(id < c.nextNode);
        FUZZ_CHECK(carbon::isCatalogueNodePath(path));
    }
    FUZZ_CHECK(c.nextNode >= carbon::kFirstCatalogueNodeId && c.nextNode <= std::int64_t{INT32_MAX} + 1);
    FUZZ_CHECK(c.nextVolume <= carbon::kFirstCatalogueVolumeId && c.nextVolume >= carbon::kLastCatalogueVolumeId - 1);
}

bool same(const carbon::Catalogue& a, const carbon::Catalogue& b) {
    return a.volumeIds == b.volumeIds && a.nodeIds == b.nodeIds && a.nextNode == b.nextNode &&
           a.nextVolume == b.nextVolume;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    carbon::Catalogue read = carbon::readCatalogue(text);
    checkConsistent(read);
    FUZZ_CHECK(same(carbon::readCatalogue(carbon::writeCatalogue(read)), read));

    // New entries get ids nobody had: each adds one entry and takes none away.
    const std::string folder = "/fuzz/new folder";
    if (read.nodeIds.count(folder) == 0) {
        const std::size_t before = read.nodePaths.size();
        if (read.addNode(folder)) FUZZ_CHECK(read.nodePaths.size() == before + 1);
    }
    const std::string root = "/Volumes/fuzz new volume";
    if (read.volumeIds.count(root) == 0) {
        const std::size_t before = read.volumeRoots.size();
        if (read.addVolume(root)) FUZZ_CHECK(read.volumeRoots.size() == before + 1);
    }
    FUZZ_CHECK(read.nodeIds.size() == read.nodePaths.size());
    FUZZ_CHECK(read.volumeIds.size() == read.volumeRoots.size());
    return 0;
}
