#include "qxphost/HostPrint.h"

#include <algorithm>

#include "HostObjects.h"
#include "foundation/Strings.h"
#include "qxphost/Host.h"
#include "xdk/CallbackRecords.h"

namespace qxphost {

namespace {
// The one page and plate printed while the host has no document model.
constexpr xdk::LayoutRefValue kPlaceholderLayout = 1;
constexpr std::uint16_t kCompositePlate = 0;
}  // namespace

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

xdk::XTError HostPrint::run(xdk::XTPrintJob job) {
    CallbackRegistry& callbacks = host_.callbacks();

    xdk::JobInfoCBRec info;
    info.job = &job;
    callbacks.call(xdk::cbcode::kPrintJobInfo, &info);

    xdk::JobNameCBRec name;
    const std::u16string defaultName = foundation::utf16FromUtf8(host_.profile().productName);
    name.nameLength = static_cast<std::uint16_t>(std::min(defaultName.size(), xdk::kJobNameCapacity));
    std::copy_n(defaultName.begin(), name.nameLength, name.name);
    callbacks.call(xdk::cbcode::kPrintJobName, &name);
    job.jobName.assign(name.name, std::min<std::size_t>(name.nameLength, xdk::kJobNameCapacity));

    const xdk::Handle pages = xdk::makePageList({{kPlaceholderLayout, 1}});
    const std::int32_t pageCount = 1;
    for (std::int32_t page = 0; page < pageCount; ++page) {
        xdk::PageInfoCBRec pageInfo;
        pageInfo.pages = &pages;
        pageInfo.pageIndex = page;
        callbacks.call(xdk::cbcode::kPageInfo, &pageInfo);

        xdk::SetPlateCBRec plate;
        plate.colorNumber = kCompositePlate;
        callbacks.call(xdk::cbcode::kSetPlate, &plate);

        xdk::RegTextCBRec regText;
        regText.text = makeHostString(foundation::utf16FromUtf8(host_.profile().productName + ": Page " +
                                                                std::to_string(page + 1)),
                                      true);
        callbacks.call(xdk::cbcode::kRegistrationText, &regText);
        job.registrationTexts.push_back(regText.text->units);
        releaseHostString(regText.text);

        xdk::GlyphCollectionCBRec glyphs;
        glyphs.job = &job;
        callbacks.call(xdk::cbcode::kGlyphCollection, &glyphs);
    }
    lastJob_ = std::move(job);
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

xdk::XTError HostPrint::setOutputFile(xdk::PrintJobRef job, xdk::FileSpecRef) {
    // File specifications come with the document model's file group.
    return job == nullptr ? xdk::kXTErrBadParameter : xdk::kXTErrNotSupported;
}

}  // namespace qxphost
