#pragma once
// The host's print and export of the current layout, and the job the
// print-job callbacks shape. One path serves the print group's calls and the
// user's File > Print: it calls the print-time callbacks in the host's order
// (681 once, 653, then per page and plate 683, 48, 92, 810; only active
// registrations are called) and keeps the finished job for inspection.
//
// Until the document model exists the current layout is a single page
// printed as one plate, and nothing is written: the path runs the callbacks
// only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "xdk/FuncGroups.h"
#include "xdk/HostRecords.h"

struct xdk::XTPrintJob {
    xdk::OSType format = 0;  // 0 for a print, 'XPDF' or 'XPTR' for an export
    std::uint32_t flags = 0;
    std::vector<xdk::PageListEntry> pageList;
    bool allPages = true;
    std::int32_t firstPage = 0;
    std::int32_t lastPage = 0;
    std::int16_t copies = 1;
    std::string outputFile;
    std::string styleName;
    std::u16string jobName;
    std::vector<std::u16string> registrationTexts;  // per page and plate
};

namespace qxphost {

class Host;

class HostPrint {
public:
    explicit HostPrint(Host& host) : host_(host) {}

    xdk::XTError printLayout(std::uint32_t flags);
    xdk::XTError exportLayout(xdk::OSType format, std::uint32_t flags);

    // Calls of the print group inside the job-information callback.
    static xdk::XTError setPages(xdk::PrintJobRef job, const xdk::Handle* pageList, bool allPages,
                                 std::int32_t first, std::int32_t last);
    static xdk::XTError setCopies(xdk::PrintJobRef job, std::int16_t copies);
    static xdk::XTError setOutputFile(xdk::PrintJobRef job, xdk::FileSpecRef file);

    // The last job produced; empty before the first.
    const std::optional<xdk::XTPrintJob>& lastJob() const { return lastJob_; }

private:
    xdk::XTError run(xdk::XTPrintJob job);

    Host& host_;
    std::optional<xdk::XTPrintJob> lastJob_;
};

}  // namespace qxphost
