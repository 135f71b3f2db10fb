#pragma once
// What distinguishes one simulated QuarkXPress version from another, as data.
// Each profile names the product, its version and the interface it speaks to
// XTensions; more versions are added as rows of the table.

#include <string>
#include <string_view>
#include <vector>

#include "xdk/Types.h"

namespace qxphost {

struct HostProfile {
    std::string key;           // what the runner's --version takes: "2016", "10", ...
    std::string productName;   // "QuarkXPress 2016"
    std::string shortVersion;  // CFBundleShortVersionString of the application
    xdk::InterfaceVersion interface;
    std::uint32_t interfaceGeneration = xdk::kXTInterfaceGeneration;
};

const std::vector<HostProfile>& hostProfiles();

// By key, product name or short version; nullptr when unknown.
const HostProfile* findHostProfile(std::string_view name);

// The profile used when none is asked for (QuarkXPress 2016).
const HostProfile& defaultHostProfile();

}  // namespace qxphost
