#include "qxphost/HostProfile.h"

namespace qxphost {

const std::vector<HostProfile>& hostProfiles() {
    static const std::vector<HostProfile> profiles = {
        {"2016", "QuarkXPress 2016", "12.0", xdk::kKitVersion2015, xdk::kXTInterfaceGeneration},
        {"2015", "QuarkXPress 2015", "11.0", xdk::kKitVersion2015, xdk::kXTInterfaceGeneration},
        {"10", "QuarkXPress 10", "10.0", xdk::kKitVersion10, xdk::kXTInterfaceGeneration},
    };
    return profiles;
}

const HostProfile* findHostProfile(std::string_view name) {
    for (const auto& p : hostProfiles())
        if (p.key == name || p.productName == name || p.shortVersion == name) return &p;
    return nullptr;
}

const HostProfile& defaultHostProfile() { return hostProfiles().front(); }

}  // namespace qxphost
