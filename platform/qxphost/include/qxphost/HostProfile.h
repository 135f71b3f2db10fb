#pragma once
// What distinguishes one simulated QuarkXPress version from another, as data.
// Each profile names the product, its version and the interface it speaks to
// XTensions; more versions are added as rows of the table.

#include <string>
#include <string_view>
#include <vector>

#include "qxphost/DocumentModel.h"
#include "xdk/Types.h"

namespace qxphost {

// How a version numbers the pages it names to XTensions.
struct PageNumbering {
    // Page names and page-number records are answered for the indexes of a
    // page list that begins with the layout's master pages (document page k
    // at master-page count + k), or of one that holds the document pages
    // alone (document page k at k).
    PageList pageList = PageList::mastersFirst;
    // The sequence number the page-info entries of a job give the first page
    // of the layout (the page being printed is told to XTensions this way).
    std::uint16_t firstPageInfoSequence = 1;
};

struct HostProfile {
    std::string key;           // what the runner's --version takes: "2016", "10", ...
    std::string productName;   // "QuarkXPress 2016"
    std::string shortVersion;  // CFBundleShortVersionString of the application
    xdk::InterfaceVersion interface;
    std::uint32_t interfaceGeneration = xdk::kXTInterfaceGeneration;
    PageNumbering pages;
};

const std::vector<HostProfile>& hostProfiles();

// By key, product name or short version; nullptr when unknown.
const HostProfile* findHostProfile(std::string_view name);

// The profile used when none is asked for (QuarkXPress 2016).
const HostProfile& defaultHostProfile();

}  // namespace qxphost
