#include "qxphost/HostProfile.h"

namespace qxphost {

namespace {
// 2015 and later list the master pages ahead of the document pages and count
// printed pages from 1; 10 lists the document pages alone and counts the
// page being printed from 0.
constexpr PageNumbering kMastersFirst{.pageList = PageList::mastersFirst, .firstPageInfoSequence = 1};
constexpr PageNumbering kDocumentPagesOnly{.pageList = PageList::documentPagesOnly, .firstPageInfoSequence = 0};
}  // namespace

const std::vector<HostProfile>& hostProfiles() {
    static const std::vector<HostProfile> profiles = {
        {"2016", "QuarkXPress 2016", "12.0", xdk::kKitVersion2015, xdk::kXTInterfaceGeneration, kMastersFirst},
        {"2015", "QuarkXPress 2015", "11.0", xdk::kKitVersion2015, xdk::kXTInterfaceGeneration, kMastersFirst},
        {"10", "QuarkXPress 10", "10.0", xdk::kKitVersion10, xdk::kXTInterfaceGeneration, kDocumentPagesOnly},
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
