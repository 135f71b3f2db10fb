#pragma once
// The file spec of a POSIX path, as tests and benchmarks make the records a
// user's choices would hold. A path that does not exist yet gets its
// folder's volume and id and its own name, as a save panel would give it.

#include <filesystem>
#include <string>

#include "carbon/Files.h"

namespace carbon::testing {

inline FSSpec specOfPath(const std::string& path) {
    FSRef ref;
    FSSpec spec;
    if (FSPathMakeRef(path, &ref) == noErr) {
        FSGetCatalogInfo(ref, nullptr, &spec);
        return spec;
    }
    const std::filesystem::path p(path);
    FSPathMakeRef(p.parent_path().string(), &ref);
    FSCatalogInfo info;
    FSGetCatalogInfo(ref, &info);
    FSMakeFSSpec(info.vRefNum, info.nodeID, foundation::Str63::fromUtf8(p.filename().string()), &spec);
    return spec;
}

}  // namespace carbon::testing
