#pragma once
// What differs between the QuarkXPress 2015/2016 build of the XTension and
// the QuarkXPress 10 build made from the same sources. Each build links one
// definition of currentGeneration().

#include "engine/panels/EngineProfiles.h"
#include "xdk/Types.h"
#include "xtension9/Profiles.h"

namespace xtension9 {

struct GenerationTraits {
    const char* bundleIdentifier;      // settings domain, string table, images
    const char* bundleName;            // the bundle folder
    const char* interfaceFile;         // the interface file in Resources
    const char* stringTable;           // the host string table in Resources
    xdk::InterfaceVersion kitVersion;  // checked against the host at setup
    // Every engine profile of the build, installed together at setup.
    engine::EngineProfiles (*engineProfiles)();
};

// The XTension's four-character identifier, the same in every build.
inline constexpr xdk::OSType kLotvaneXTID = xdk::fourCC("KVQT");

inline constexpr GenerationTraits kGeneration9{
    profiles9::kLotvane9Domain, "Corvel Lotvane 9.xnt", "Lotvane9",
    "Master.strings",           xdk::kKitVersion2015,   profiles9::lotvane9EngineProfiles};
inline constexpr GenerationTraits kGeneration8{kLotvane8Domain,  "Corvel Lotvane 8.xnt", "Lotvane8",
                                               "Master.strings", xdk::kKitVersion10,     lotvane8EngineProfiles};

const GenerationTraits& currentGeneration();

}  // namespace xtension9
