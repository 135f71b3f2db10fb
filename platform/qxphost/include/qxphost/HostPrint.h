#pragma once
// The host's print and export of the current layout, and the job the
// print-job callbacks shape. One path serves the print group's calls and the
// user's File > Print: it calls the print-time callbacks in the host's order
// (681 once, 653, then per page and plate 683, 48, 92, 810; only active
// registrations are called), then renders the sheets (platform/render):
// an export writes the PDF or PostScript file the job names, a print spools
// the job to the current printer (a record and a PostScript file in the
// printer's spool folder).
//
// A job prints the pages it was given (all pages by default), each once as
// a composite or, when the layout's print settings separate, once per plate.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qxphost/PrintSetup.h"
#include "xdk/FuncGroups.h"
#include "xdk/HostRecords.h"

struct xdk::XTPrintJob {
    xdk::OSType format = 0;  // 0 for a print, 'XPDF' or 'XPTR' for an export
    std::uint32_t flags = 0;
    // What the job-information callback set.
    std::vector<xdk::PageListEntry> pageList;
    bool allPages = true;
    std::int32_t firstPage = 0;
    std::int32_t lastPage = 0;
    std::int16_t copies = 1;
    std::string outputFile;
    std::string styleName;  // the applied style; "" uses the format's default
    std::u16string jobName;
    // What the host produced, one entry per sheet (page and plate).
    std::vector<std::string> pageNames;
    std::vector<std::string> plateNames;  // "" for a composite sheet
    std::vector<std::u16string> registrationTexts;
    // What the glyph-collection callback registered.
    std::vector<std::pair<xdk::FontID, xdk::Fixed>> fontsUsed;
    std::vector<xdk::GlyphRecord> glyphs;
    // Where the output went (the exported file, or the spooled PostScript),
    // and to which printer a print went.
    std::string writtenPath;
    std::string printerName;
    xdk::XTError result = xdk::kNoErr;
    std::string error;  // why the job failed
    // Real (not virtual) time the host spent rendering and writing the
    // sheets, for measurements.
    double outputSeconds = 0;
};

namespace qxphost {

class Host;

class HostPrint {
public:
    explicit HostPrint(Host& host) : host_(host) {}

    xdk::XTError printLayout(std::uint32_t flags);
    xdk::XTError exportLayout(xdk::OSType format, std::uint32_t flags);

    // Calls of the print group inside the job-information callback.
    static xdk::XTError setPages(xdk::PrintJobRef job, const xdk::Handle* pageList, bool allPages, std::int32_t first,
                                 std::int32_t last);
    static xdk::XTError setCopies(xdk::PrintJobRef job, std::int16_t copies);
    static xdk::XTError setOutputFile(xdk::PrintJobRef job, xdk::FileSpecRef file);

    // The printers (the first is current); none when the host has none.
    const std::vector<Printer>& printers() const;
    void setPrinters(std::vector<Printer> printers);
    const Printer* currentPrinter() const;

    // Called with each job once its sheets are made and before they are
    // written, so a test can look at what the user sees while the host is
    // busy with the job.
    void setJobObserver(std::function<void(const xdk::XTPrintJob&)> observer) { observer_ = std::move(observer); }

    // The last job produced; nullptr before the first. It stays where it is
    // until kJobHistory later jobs have been produced.
    const xdk::XTPrintJob* lastJob() const { return jobs_.empty() ? nullptr : &jobs_[newest_]; }
    // The most recent jobs, oldest first (at most kJobHistory).
    static constexpr std::size_t kJobHistory = 64;
    std::vector<const xdk::XTPrintJob*> jobs() const;
    std::size_t jobCount() const { return jobCount_; }
    // The output time of every job so far, in seconds.
    double totalOutputSeconds() const { return totalOutputSeconds_; }

private:
    // Runs the job to its end and keeps it in the history.
    xdk::XTError run(xdk::XTPrintJob job);
    // The callbacks, then the output; kNoErr or the error the job failed with.
    xdk::XTError produce(xdk::XTPrintJob& job);
    void finish(xdk::XTPrintJob& job);

    Host& host_;
    std::function<void(const xdk::XTPrintJob&)> observer_;
    std::optional<std::vector<Printer>> printers_;
    // A ring of the recent jobs: once full, the newest takes the oldest's
    // place, so a batch neither allocates nor moves a job record per job.
    std::vector<xdk::XTPrintJob> jobs_;
    std::size_t newest_ = 0;
    std::size_t jobCount_ = 0;
    double totalOutputSeconds_ = 0;
};

}  // namespace qxphost
