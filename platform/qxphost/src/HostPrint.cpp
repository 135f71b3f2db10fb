#include "qxphost/HostPrint.h"

#include <algorithm>
#include <chrono>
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

xdk::XTError fail(xdk::XTPrintJob& job, xdk::XTError code, std::string why) {
    job.result = code;
    job.error = std::move(why);
    return code;
}

// The host's own text beside the registration marks: where the sheet comes
// from and when it was made.
std::string hostRegistrationText(const Project& project, const Layout& layout, const Page& page,
                                 const std::string& plate) {
    const std::time_t now = static_cast<std::time_t>(foundation::Clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char when[32];
    std::strftime(when, sizeof when, "%m/%d/%y %H:%M", &local);
    std::string text = (project.fileName.empty() ? std::string("Project1") : project.fileName) + " - " + layout.name +
                       " - Page " + page.name + " - " + when;
    if (!plate.empty()) text += " - " + plate;
    return text;
}

// The job's pages as sequence numbers of the layout, or why there are none.
std::optional<std::vector<int>> jobPages(const xdk::XTPrintJob& job, const Layout& layout, std::string& why) {
    const int count = static_cast<int>(layout.pages.size());
    std::vector<int> pages;
    if (!job.pageList.empty()) {
        // Entries of another layout, or past its last page, are not printed.
        for (const auto& entry : job.pageList)
            if (entry.layout == layout.ref && entry.pageSequence >= 1 && entry.pageSequence <= count)
                pages.push_back(entry.pageSequence);
        if (pages.empty()) why = "the page list names no page of the layout";
    } else if (job.allPages || (job.firstPage == 0 && job.lastPage == 0)) {
        for (int k = 1; k <= count; ++k) pages.push_back(k);
    } else if (job.firstPage < 1 || job.firstPage > job.lastPage || job.firstPage > count) {
        why = "invalid page range " + std::to_string(job.firstPage) + " to " + std::to_string(job.lastPage);
    } else {
        for (int k = job.firstPage; k <= std::min(job.lastPage, count); ++k) pages.push_back(k);
    }
    if (pages.empty()) return std::nullopt;
    return pages;
}

std::string defaultStyleName(const xdk::XTStyleCollection& styles, xdk::OSType format) {
    for (const auto& s : styles.styles)
        if (s->definition.format == format && s->definition.isDefault) return s->definition.name;
    return {};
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
    jobs_.push_back(job);
    if (jobs_.size() > kJobHistory) jobs_.pop_front();
    lastJob_ = std::move(job);
}

xdk::XTError HostPrint::run(xdk::XTPrintJob job) {
    Host::Impl& h = host_.impl();
    const OpenDocument* start = h.documents.current();
    if (start == nullptr || h.documents.currentLayout() == nullptr) {
        const xdk::XTError code = fail(job, xdk::kXTErrNotFound, "no document is open");
        finish(job);
        return code;
    }
    const xdk::DocID docID = start->id;
    const xdk::LayoutRefValue layoutRef = h.documents.currentLayout()->ref;
    const bool isPrint = job.format == 0;
    if (isPrint && currentPrinter() == nullptr) {
        const xdk::XTError code = fail(job, xdk::kXTErrNotFound, "no printer is set up");
        finish(job);
        return code;
    }

    CallbackRegistry& callbacks = h.callbacks;
    // Callbacks run XTension code, which may close the document or change
    // its layout: after callbacks the document and layout are looked up
    // again before anything of theirs is used.
    Layout* layout = nullptr;
    OpenDocument* doc = nullptr;
    auto stillOpen = [&] {
        doc = h.documents.findLayout(layoutRef, &layout);
        return doc != nullptr && doc->id == docID;
    };
    auto closedMeanwhile = [&] {
        const xdk::XTError code = fail(job, xdk::kXTErrNotFound, "the document was closed");
        finish(job);
        return code;
    };

    xdk::JobInfoCBRec info;
    info.job = &job;
    callbacks.call(xdk::cbcode::kPrintJobInfo, &info);
    if (!stillOpen()) return closedMeanwhile();

    xdk::JobNameCBRec name;
    const std::u16string defaultName = foundation::utf16FromUtf8(
        doc->project.fileName.empty() ? std::string("Project1") : doc->project.fileName);
    name.nameLength = static_cast<std::uint16_t>(std::min(defaultName.size(), xdk::kJobNameCapacity));
    std::copy_n(defaultName.begin(), name.nameLength, name.name);
    callbacks.call(xdk::cbcode::kPrintJobName, &name);
    job.jobName.assign(name.name, std::min<std::size_t>(name.nameLength, xdk::kJobNameCapacity));
    if (!stillOpen()) return closedMeanwhile();

    std::string why;
    const auto pages = jobPages(job, *layout, why);
    if (!pages) {
        const xdk::XTError code = fail(job, xdk::kXTErrBadParameter, why);
        finish(job);
        return code;
    }
    std::vector<xdk::PageListEntry> entries;
    for (int k : *pages) entries.push_back({layout->ref, static_cast<std::uint16_t>(k)});
    const xdk::Handle pageList = xdk::makePageList(entries);
    std::vector<std::string> plates{std::string()};
    if (layout->print.separations && !layout->print.plates.empty()) plates = layout->print.plates;

    std::vector<render::Page> sheets;
    for (std::size_t i = 0; i < pages->size(); ++i) {
        for (const std::string& plate : plates) {
            xdk::PageInfoCBRec pageInfo;
            pageInfo.pages = &pageList;
            pageInfo.pageIndex = static_cast<std::int32_t>(i);
            callbacks.call(xdk::cbcode::kPageInfo, &pageInfo);
            if (!stillOpen()) return closedMeanwhile();
            const auto pageIndex = static_cast<std::size_t>((*pages)[i] - 1);
            if (pageIndex >= layout->pages.size()) {
                const xdk::XTError code = fail(job, xdk::kXTErrNotFound,
                                               "page " + std::to_string((*pages)[i]) + " is no longer in the layout");
                finish(job);
                return code;
            }
            // What the sheet shows is taken now: the callbacks below may
            // change the layout under it.
            const Page& page = layout->pages[pageIndex];
            render::Page sheet;
            sheet.name = page.name;
            sheet.widthPt = page.width;
            sheet.heightPt = page.height;
            if (const MasterPage* master = layout->masterNamed(page.master))
                for (const PageText& t : master->texts) sheet.texts.push_back({t.text, t.x, t.y, t.size});
            for (const PageText& t : page.texts) sheet.texts.push_back({t.text, t.x, t.y, t.size});
            sheet.plateName = plate;
            const std::string hostText = hostRegistrationText(doc->project, *layout, page, plate);

            xdk::SetPlateCBRec plateRec;
            plateRec.colorNumber = plate.empty() ? kCompositePlate : doc->project.colorNumber(plate);
            callbacks.call(xdk::cbcode::kSetPlate, &plateRec);

            xdk::RegTextCBRec regText;
            regText.text = makeHostString(foundation::utf16FromUtf8(hostText), true);
            callbacks.call(xdk::cbcode::kRegistrationText, &regText);
            const std::u16string slug = regText.text ? regText.text->units : std::u16string();
            releaseHostString(regText.text);

            xdk::GlyphCollectionCBRec glyphs;
            glyphs.job = &job;
            callbacks.call(xdk::cbcode::kGlyphCollection, &glyphs);
            if (!stillOpen()) return closedMeanwhile();

            job.pageNames.push_back(sheet.name);
            job.plateNames.push_back(plate);
            job.registrationTexts.push_back(slug);
            sheet.slugText = foundation::utf8FromUtf16(slug);
            sheets.push_back(std::move(sheet));
        }
    }

    const xdk::OSType styleFormat = job.format == xdk::kFormatPDF ? xdk::kFormatPDF : xdk::kFormatPostScript;
    render::JobInfo info2;
    info2.title = foundation::utf8FromUtf16(job.jobName);
    info2.creator = host_.profile().productName;
    info2.outputStyle = job.styleName.empty() ? defaultStyleName(h.styles, styleFormat) : job.styleName;
    info2.negative = layout->print.negative;
    info2.flipHorizontal = layout->print.flipHorizontal;
    info2.flipVertical = layout->print.flipVertical;
    const double reciprocal = xdk::FixedToFloat64(layout->print.scale);
    info2.scale = reciprocal > 0 ? 1.0 / reciprocal : 1.0;

    if (observer_) observer_(job);

    const auto rendering = std::chrono::steady_clock::now();
    auto stopClock = [&] {
        job.outputSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - rendering).count();
    };
    std::string error;
    if (isPrint) {
        const Printer printer = *currentPrinter();
        job.printerName = printer.name;
        const std::string folder = spoolFolder(printer.name);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        render::SpoolRecord record;
        record.jobName = info2.title;
        record.copies = job.copies;
        record.outputStyle = info2.outputStyle;
        record.printerName = printer.name;
        const bool spooled = render::spoolPrintJob(folder, record, info2, sheets, &error, &job.writtenPath);
        stopClock();
        if (!spooled) {
            const xdk::XTError code = fail(job, kIOError, error);
            finish(job);
            return code;
        }
    } else {
        if (job.outputFile.empty()) {
            const xdk::XTError code = fail(job, xdk::kXTErrBadParameter, "the job names no output file");
            finish(job);
            return code;
        }
        const bool written = job.format == xdk::kFormatPDF
                                 ? render::writePdf(job.outputFile, info2, sheets, &error)
                                 : render::writePostScript(job.outputFile, info2, sheets, &error);
        stopClock();
        if (!written) {
            const xdk::XTError code = fail(job, kIOError, error);
            finish(job);
            return code;
        }
        job.writtenPath = job.outputFile;
    }
    finish(job);
    return xdk::kNoErr;
}

xdk::XTError HostPrint::setPages(xdk::PrintJobRef job, const xdk::Handle* pageList, bool allPages,
                                 std::int32_t first, std::int32_t last) {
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
