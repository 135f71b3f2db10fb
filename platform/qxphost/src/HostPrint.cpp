#include "qxphost/HostPrint.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "HostImpl.h"
#include "HostObjects.h"
#include "foundation/Clock.h"
#include "foundation/Strings.h"
#include "qxphost/Host.h"
#include "render/Output.h"
#include "render/Spool.h"
#include "xdk/CallbackRecords.h"

namespace qxphost {

namespace {

constexpr xdk::XTError kIOError = -36;
constexpr std::uint16_t kCompositePlate = 0;
// The name of a project never saved, as its jobs and sheets show it.
const std::string kUntitledProject = "Project1";

xdk::XTError fail(xdk::XTPrintJob& job, xdk::XTError code, std::string why) {
    job.result = code;
    job.error = std::move(why);
    return code;
}

// The host's own text beside the registration marks: where the sheet comes
// from and when it was made.
// The local date and time a sheet is made, as the registration text shows
// it ("01/05/16 15:04"). The sheets of a job, and the jobs of a batch, are
// mostly made within one minute: the last answer is kept for the rest of its
// local minute and its time zone setting.
const std::string& sheetTime() {
    struct Last {
        std::time_t from = 0;   // the first second of its minute
        std::time_t until = 0;  // the first second of the next
        std::optional<std::string> zone;
        std::string text;
    };
    thread_local std::optional<Last> last;
    const std::time_t now = static_cast<std::time_t>(foundation::Clock::now());
    const char* zoneSetting = std::getenv("TZ");
    const auto sameZone = [&](const std::optional<std::string>& zone) {
        return zoneSetting ? zone && *zone == zoneSetting : !zone;
    };
    if (last && last->from <= now && now < last->until && sameZone(last->zone)) return last->text;
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    const std::size_t length = std::strftime(when, sizeof when, "%m/%d/%y %H:%M", &local);
    const std::time_t from = now - std::min(local.tm_sec, 59);
    last = Last{from, from + 60, zoneSetting ? std::optional<std::string>(zoneSetting) : std::nullopt,
                std::string(when, length)};
    return last->text;
}

std::string hostRegistrationText(const Project& project, const Layout& layout, const Page& page,
                                 const std::string& plate) {
    const std::string& when = sheetTime();
    const std::string& file = project.fileName.empty() ? kUntitledProject : project.fileName;
    std::string text;
    text.reserve(file.size() + layout.name.size() + page.name.size() + when.size() + plate.size() + 20);
    text.append(file).append(" - ").append(layout.name).append(" - Page ").append(page.name).append(" - ").append(when);
    if (!plate.empty()) text.append(" - ").append(plate);
    return text;
}

// The job's pages as the page-info entries the callbacks read: the layout's
// sequence numbers counted from `first`, where this host version counts them
// from. Empty, with the reason, when there are none.
std::vector<xdk::PageListEntry> jobPages(const xdk::XTPrintJob& job, const Layout& layout, int first,
                                         std::string& why) {
    const int count = static_cast<int>(layout.pages.size());
    std::vector<xdk::PageListEntry> pages;
    const auto add = [&](int k) { pages.push_back({layout.ref, static_cast<std::uint16_t>(k - 1 + first)}); };
    if (!job.pageList.empty()) {
        // Entries of another layout, or past its last page, are not printed.
        for (const auto& entry : job.pageList)
            if (entry.layout == layout.ref && entry.pageSequence >= 1 && entry.pageSequence <= count)
                add(entry.pageSequence);
        if (pages.empty()) why = "the page list names no page of the layout";
    } else if (job.allPages || (job.firstPage == 0 && job.lastPage == 0)) {
        pages.reserve(static_cast<std::size_t>(count));
        for (int k = 1; k <= count; ++k) add(k);
    } else if (job.firstPage < 1 || job.firstPage > job.lastPage || job.firstPage > count) {
        why = "invalid page range " + std::to_string(job.firstPage) + " to " + std::to_string(job.lastPage);
    } else {
        for (int k = job.firstPage; k <= std::min(job.lastPage, count); ++k) add(k);
    }
    return pages;
}

std::string defaultStyleName(const xdk::XTStyleCollection& styles, xdk::OSType format) {
    for (const auto& s : styles.styles)
        if (s->definition.format == format && s->definition.isDefault) return s->definition.name;
    return {};
}

// What one sheet shows, taken from the page before the callbacks of the
// sheet run: they may change the layout under it.
render::Page sheetOf(const Layout& layout, const Page& page, const std::string& plate) {
    render::Page sheet;
    sheet.name = page.name;
    sheet.widthPt = page.width;
    sheet.heightPt = page.height;
    const MasterPage* master = layout.masterNamed(page.master);
    sheet.texts.reserve((master ? master->texts.size() : 0) + page.texts.size());
    if (master)
        for (const PageText& t : master->texts) sheet.texts.push_back({t.text, t.x, t.y, t.size});
    for (const PageText& t : page.texts) sheet.texts.push_back({t.text, t.x, t.y, t.size});
    sheet.plateName = plate;
    return sheet;
}

// The callbacks of one print or export of the current layout, in the
// host's order, and the sheets they shape. Callbacks run XTension code,
// which may close the document or change its layout: after callbacks the
// document and layout are looked up again before anything of theirs is
// used. Each step answers kNoErr to go on, or the error the job failed with.
class JobCallbacks {
public:
    JobCallbacks(Host::Impl& host, xdk::XTPrintJob& job) : host_(host), job_(job) {}

    // The current document and layout, the ones the job prints.
    xdk::XTError start() {
        const OpenDocument* doc = host_.documents.current();
        const Layout* layout = host_.documents.currentLayout();
        if (doc == nullptr || layout == nullptr) return fail(job_, xdk::kXTErrNotFound, "no document is open");
        docID_ = doc->id;
        layoutRef_ = layout->ref;
        return xdk::kNoErr;
    }

    // 681: the XTensions shape the job (pages, copies, output file).
    xdk::XTError askJobInfo() {
        xdk::JobInfoCBRec info;
        info.job = &job_;
        host_.callbacks.call(xdk::cbcode::kPrintJobInfo, &info);
        return stillOpen() ? xdk::kNoErr : closedMeanwhile();
    }

    // 653: the XTensions may rename the job, which starts as the project's name.
    xdk::XTError askJobName() {
        xdk::JobNameCBRec name;
        const std::string& fileName = doc_->project.fileName.empty() ? kUntitledProject : doc_->project.fileName;
        const auto fill = [&](const auto& units) {
            name.nameLength = static_cast<std::uint16_t>(std::min(units.size(), xdk::kJobNameCapacity));
            std::copy_n(units.begin(), name.nameLength, name.name);
        };
        // An ASCII name is its own units, widened straight into the record.
        if (std::all_of(fileName.begin(), fileName.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            fill(fileName);
        else
            fill(foundation::utf16FromUtf8(fileName));
        host_.callbacks.call(xdk::cbcode::kPrintJobName, &name);
        job_.jobName.assign(name.name, std::min<std::size_t>(name.nameLength, xdk::kJobNameCapacity));
        return stillOpen() ? xdk::kNoErr : closedMeanwhile();
    }

    // Per page and plate: 683, 48, 92, 810, and the sheet they annotate.
    xdk::XTError makeSheets(std::vector<render::Page>& sheets) {
        std::string why;
        const int first = host_.profile->pages.firstPageInfoSequence;
        const std::vector<xdk::PageListEntry> entries = jobPages(job_, *layout_, first, why);
        if (entries.empty()) return fail(job_, xdk::kXTErrBadParameter, why);
        const xdk::Handle pageList = xdk::makePageList(entries);
        // The plates are copied: the callbacks may change the layout's.
        static const std::vector<std::string> kComposite{std::string()};
        std::vector<std::string> separated;
        if (layout_->print.separations && !layout_->print.plates.empty()) separated = layout_->print.plates.names();
        const std::vector<std::string>& plates = separated.empty() ? kComposite : separated;
        const std::size_t count = entries.size() * plates.size();
        sheets.reserve(count);
        job_.pageNames.reserve(count);
        job_.plateNames.reserve(count);
        job_.registrationTexts.reserve(count);

        for (std::size_t i = 0; i < entries.size(); ++i) {
            const int sequence = entries[i].pageSequence + 1 - first;
            for (const std::string& plate : plates) {
                if (const xdk::XTError code = makeSheet(pageList, i, sequence, plate, sheets); code != xdk::kNoErr)
                    return code;
            }
        }
        return xdk::kNoErr;
    }

    // How the sheets are rendered: the job's title and style, the layout's
    // print settings.
    render::JobInfo renderInfo(const std::string& creator, const xdk::XTStyleCollection& styles) const {
        const xdk::OSType styleFormat = job_.format == xdk::kFormatPDF ? xdk::kFormatPDF : xdk::kFormatPostScript;
        render::JobInfo info;
        info.title = foundation::utf8FromUtf16(job_.jobName);
        info.creator = creator;
        info.outputStyle = job_.styleName.empty() ? defaultStyleName(styles, styleFormat) : job_.styleName;
        info.negative = layout_->print.negative;
        info.flipHorizontal = layout_->print.flipHorizontal;
        info.flipVertical = layout_->print.flipVertical;
        const double reciprocal = xdk::FixedToFloat64(layout_->print.scale);
        info.scale = reciprocal > 0 ? 1.0 / reciprocal : 1.0;
        return info;
    }

private:
    xdk::XTError makeSheet(const xdk::Handle& pageList, std::size_t index, int sequence, const std::string& plate,
                           std::vector<render::Page>& sheets) {
        xdk::PageInfoCBRec pageInfo;
        pageInfo.pages = &pageList;
        pageInfo.pageIndex = static_cast<std::int32_t>(index);
        host_.callbacks.call(xdk::cbcode::kPageInfo, &pageInfo);
        if (!stillOpen()) return closedMeanwhile();
        const auto pageIndex = static_cast<std::size_t>(sequence - 1);
        if (pageIndex >= layout_->pages.size())
            return fail(job_, xdk::kXTErrNotFound, "page " + std::to_string(sequence) + " is no longer in the layout");
        const Page& page = layout_->pages[pageIndex];
        render::Page sheet = sheetOf(*layout_, page, plate);
        std::string hostText = hostRegistrationText(doc_->project, *layout_, page, plate);

        xdk::SetPlateCBRec plateRec;
        plateRec.colorNumber = plate.empty() ? kCompositePlate : doc_->project.colorNumber(plate);
        host_.callbacks.call(xdk::cbcode::kSetPlate, &plateRec);

        std::u16string slug = foundation::utf16FromUtf8(hostText);
        // Only a registration-text callback can change the text: without one
        // the host's own text is the slug as it is, in both encodings.
        const bool slugAsked = host_.callbacks.anyActive(xdk::cbcode::kRegistrationText);
        if (slugAsked) {
            xdk::RegTextCBRec regText;
            regText.text = makeHostString(std::move(slug), true);
            host_.callbacks.call(xdk::cbcode::kRegistrationText, &regText);
            slug = regText.text ? std::move(regText.text->units) : std::u16string();
            releaseHostString(regText.text);
        }

        xdk::GlyphCollectionCBRec glyphs;
        glyphs.job = &job_;
        host_.callbacks.call(xdk::cbcode::kGlyphCollection, &glyphs);
        if (!stillOpen()) return closedMeanwhile();

        job_.pageNames.push_back(sheet.name);
        job_.plateNames.push_back(plate);
        sheet.slugText = slugAsked ? foundation::utf8FromUtf16(slug) : std::move(hostText);
        job_.registrationTexts.push_back(std::move(slug));
        sheets.push_back(std::move(sheet));
        return xdk::kNoErr;
    }

    bool stillOpen() {
        doc_ = host_.documents.findLayout(layoutRef_, &layout_);
        return doc_ != nullptr && doc_->id == docID_;
    }
    xdk::XTError closedMeanwhile() { return fail(job_, xdk::kXTErrNotFound, "the document was closed"); }

    Host::Impl& host_;
    xdk::XTPrintJob& job_;
    xdk::DocID docID_{};
    xdk::LayoutRefValue layoutRef_{};
    OpenDocument* doc_ = nullptr;
    Layout* layout_ = nullptr;
};

// Measures the real time the output takes into the job.
class OutputClock {
public:
    explicit OutputClock(xdk::XTPrintJob& job) : job_(job), start_(std::chrono::steady_clock::now()) {}
    void stop() {
        job_.outputSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    xdk::XTPrintJob& job_;
    std::chrono::steady_clock::time_point start_;
};

// A print: a record and a PostScript file in the printer's spool folder.
xdk::XTError spool(xdk::XTPrintJob& job, const Printer& printer, const render::JobInfo& info,
                   const std::vector<render::Page>& sheets) {
    OutputClock clock(job);
    job.printerName = printer.name;
    const std::string folder = spoolFolder(printer.name);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    render::SpoolRecord record;
    record.jobName = info.title;
    record.copies = job.copies;
    record.outputStyle = info.outputStyle;
    record.printerName = printer.name;
    std::string error;
    const bool spooled = render::spoolPrintJob(folder, record, info, sheets, &error, &job.writtenPath);
    clock.stop();
    return spooled ? xdk::kNoErr : fail(job, kIOError, error);
}

// An export: the PDF or PostScript file the job names.
xdk::XTError writeExport(xdk::XTPrintJob& job, const render::JobInfo& info, const std::vector<render::Page>& sheets) {
    if (job.outputFile.empty()) return fail(job, xdk::kXTErrBadParameter, "the job names no output file");
    OutputClock clock(job);
    std::string error;
    const bool written = job.format == xdk::kFormatPDF ? render::writePdf(job.outputFile, info, sheets, &error)
                                                       : render::writePostScript(job.outputFile, info, sheets, &error);
    clock.stop();
    if (!written) return fail(job, kIOError, error);
    job.writtenPath = job.outputFile;
    return xdk::kNoErr;
}

}  // namespace

const std::vector<Printer>& HostPrint::printers() const {
    if (!printers_) {
        const auto& configured = host_.options().printers;
        if (configured) return *configured;
        static const std::vector<Printer> standard{defaultPrinter()};
        return standard;
    }
    return *printers_;
}

void HostPrint::setPrinters(std::vector<Printer> printers) { printers_ = std::move(printers); }

const Printer* HostPrint::currentPrinter() const {
    const auto& all = printers();
    return all.empty() ? nullptr : &all.front();
}

xdk::XTError HostPrint::printLayout(std::uint32_t flags) {
    xdk::XTPrintJob job;
    job.flags = flags;
    return run(std::move(job));
}

xdk::XTError HostPrint::exportLayout(xdk::OSType format, std::uint32_t flags) {
    if (format != xdk::kFormatPDF && format != xdk::kFormatPostScript) return xdk::kXTErrBadParameter;
    xdk::XTPrintJob job;
    job.format = format;
    job.flags = flags;
    return run(std::move(job));
}

void HostPrint::finish(xdk::XTPrintJob& job) {
    ++jobCount_;
    totalOutputSeconds_ += job.outputSeconds;
    if (job.result != xdk::kNoErr && job.flags != xdk::kPrintFlagsNoWarnings)
        host_.impl().report("The layout could not be output: " + job.error);
    if (jobs_.size() < kJobHistory) {
        // Room for the whole history at once: a job's place never moves.
        if (jobs_.empty()) jobs_.reserve(kJobHistory);
        jobs_.push_back(std::move(job));
        newest_ = jobs_.size() - 1;
    } else {
        newest_ = (newest_ + 1) % kJobHistory;
        jobs_[newest_] = std::move(job);
    }
}

std::vector<const xdk::XTPrintJob*> HostPrint::jobs() const {
    std::vector<const xdk::XTPrintJob*> out;
    out.reserve(jobs_.size());
    // Before the ring is full the oldest is the first; after, the one past the newest.
    const std::size_t oldest = jobs_.size() < kJobHistory ? 0 : (newest_ + 1) % kJobHistory;
    for (std::size_t k = 0; k < jobs_.size(); ++k) out.push_back(&jobs_[(oldest + k) % jobs_.size()]);
    return out;
}

xdk::XTError HostPrint::run(xdk::XTPrintJob job) {
    const xdk::XTError code = produce(job);
    finish(job);
    return code;
}

xdk::XTError HostPrint::produce(xdk::XTPrintJob& job) {
    Host::Impl& h = host_.impl();
    JobCallbacks run(h, job);
    if (const xdk::XTError code = run.start(); code != xdk::kNoErr) return code;
    const bool isPrint = job.format == 0;
    if (isPrint && currentPrinter() == nullptr) return fail(job, xdk::kXTErrNotFound, "no printer is set up");

    if (const xdk::XTError code = run.askJobInfo(); code != xdk::kNoErr) return code;
    if (const xdk::XTError code = run.askJobName(); code != xdk::kNoErr) return code;
    std::vector<render::Page> sheets;
    if (const xdk::XTError code = run.makeSheets(sheets); code != xdk::kNoErr) return code;
    const render::JobInfo info = run.renderInfo(host_.profile().productName, h.styles);

    if (observer_) observer_(job);
    return isPrint ? spool(job, *currentPrinter(), info, sheets) : writeExport(job, info, sheets);
}

xdk::XTError HostPrint::setPages(xdk::PrintJobRef job, const xdk::Handle* pageList, bool allPages, std::int32_t first,
                                 std::int32_t last) {
    if (job == nullptr) return xdk::kXTErrBadParameter;
    job->pageList = pageList ? xdk::readPageList(*pageList) : std::vector<xdk::PageListEntry>{};
    job->allPages = allPages;
    job->firstPage = first;
    job->lastPage = last;
    return xdk::kNoErr;
}

xdk::XTError HostPrint::setCopies(xdk::PrintJobRef job, std::int16_t copies) {
    if (job == nullptr || copies < 1) return xdk::kXTErrBadParameter;
    job->copies = copies;
    return xdk::kNoErr;
}

xdk::XTError HostPrint::setOutputFile(xdk::PrintJobRef job, xdk::FileSpecRef file) {
    if (job == nullptr || file == nullptr || file->path.empty()) return xdk::kXTErrBadParameter;
    job->outputFile = file->path;
    return xdk::kNoErr;
}

}  // namespace qxphost
