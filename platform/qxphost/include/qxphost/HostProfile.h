#pragma once
// What distinguishes one simulated QuarkXPress version from another, as data.
// Each profile names the product, its version and the interface it speaks to
// XTensions; more versions are added as rows of the table.

#include <cstdint>
#include <optional>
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

// The older interface that QuarkXPress 9 and 8 speak: acceptance is for one
// interface version, the XTension's setup record is initialised through the
// kit, and dialogs get their callback codes in a hooks callback.
struct OlderInterface {
    std::uint32_t acceptedInterface = 0;  // the version an acceptance request must name
    std::uint32_t setupKitVersion = 0;    // the kit version initKit must name
    std::uint32_t setupRecordSize = xdk::kXTSetupKitRecordSize;
    std::uint16_t level = xdk::kXTSetupKitLevel;  // the highest kit level served
};

struct HostProfile {
    std::string key;           // what the runner's --version takes: "2016", "10", ...
    std::string productName;   // "QuarkXPress 2016"
    std::string shortVersion;  // CFBundleShortVersionString of the application
    xdk::InterfaceVersion interface;
    std::uint32_t interfaceGeneration = xdk::kXTInterfaceGeneration;
    PageNumbering pages;
    std::optional<OlderInterface> older;  // set for QuarkXPress 9 and 8
};

const std::vector<HostProfile>& hostProfiles();

// By key, product name or short version; nullptr when unknown.
const HostProfile* findHostProfile(std::string_view name);

// The profile used when none is asked for (QuarkXPress 2016).
const HostProfile& defaultHostProfile();

}  // namespace qxphost
