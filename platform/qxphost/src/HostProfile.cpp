#include "qxphost/HostProfile.h"

namespace qxphost {

namespace {
// 2015 and later list the master pages ahead of the document pages and count
// printed pages from 1; 10 and the older versions list the document pages
// alone and count the page being printed from 0.
constexpr PageNumbering kMastersFirst{.pageList = PageList::mastersFirst, .firstPageInfoSequence = 1};
constexpr PageNumbering kDocumentPagesOnly{.pageList = PageList::documentPagesOnly, .firstPageInfoSequence = 0};

constexpr OlderInterface kInterface9{.acceptedInterface = xdk::kXTInterface9, .setupKitVersion = xdk::kXTSetupKit9};
constexpr OlderInterface kInterface8{.acceptedInterface = xdk::kXTInterface8, .setupKitVersion = xdk::kXTSetupKit8};
}  // namespace

const std::vector<HostProfile>& hostProfiles() {
    static const std::vector<HostProfile> profiles = {
        {"2016", "QuarkXPress 2016", "12.0", xdk::kKitVersion2015, xdk::kXTInterfaceGeneration, kMastersFirst,
         std::nullopt},
        {"2015", "QuarkXPress 2015", "11.0", xdk::kKitVersion2015, xdk::kXTInterfaceGeneration, kMastersFirst,
         std::nullopt},
        {"10", "QuarkXPress 10", "10.0", xdk::kKitVersion10, xdk::kXTInterfaceGeneration, kDocumentPagesOnly,
         std::nullopt},
        {"9", "QuarkXPress 9", "9.0", xdk::kKitVersion9, xdk::kXTInterfaceGeneration, kDocumentPagesOnly, kInterface9},
        {"8", "QuarkXPress 8", "8.0", xdk::kKitVersion8, xdk::kXTInterfaceGeneration, kDocumentPagesOnly, kInterface8},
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
