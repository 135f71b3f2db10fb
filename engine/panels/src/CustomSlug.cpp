/*
 * Builds the custom slug, one line of text assembled from the parts switched on in the settings.
 * buildCustomSlugString walks the switches in a fixed order and takes each part from the document
 * status, the clock, the system names, the naming code or the output host; customSlugHostText cuts
 * the finished line to the host's buffer length. The page and plate parts read the two globals
 * below, so the run has to set these before the slug of a page is built. Example mode puts
 * placeholders where values of the document or the run would stand.
 */
#include "engine/CustomSlug.h"

#include "foundation/FileIO.h"
#include <vector>

#include "engine/DocumentStatus.h"
#include "engine/LotvaneGlobals.h"
#include "engine/OutputNaming.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/Strings.h"
#include "foundation/SystemNames.h"
#include "xdk/HostRecords.h"

namespace engine {

std::uint16_t G_PAGEBEINGPRINTED = 0;
std::string G_PLATEBEINGPRINTED;

namespace {

// The profile is constructed on first use and later assigned in place, so a reference from
// customSlugProfile() stays valid and shows the new values after a change.
CustomSlugProfile& profileStore() {
    static CustomSlugProfile profile;
    return profile;
}

constexpr const char* kDagger = "\xE2\x80\xA0";

// Without a pattern the result holds both the long date and the long time. The clock is read on
// each call, so the date and time parts of one slug come from separate readings.
std::string formatNow(const std::optional<std::string>& pattern) {
    foundation::DateFormatter formatter;
    if (pattern) {
        formatter.setDateFormat(*pattern);
    } else {
        formatter.setDateStyle(foundation::DateFormatter::Style::Long);
        formatter.setTimeStyle(foundation::DateFormatter::Style::Long);
    }
    return formatter.stringFromDate(foundation::Clock::now());
}

// Page indexes start at 1; a smaller index, or a page the host cannot name, gives "".
std::string pageNameAt(OutputHost& host, int index) {
    if (index < 1) return {};
    return host.pageName(index).value_or(std::string());
}

// The page text of the page the host is printing (empty when the host
// cannot say).
std::string currentPageText() {
    OutputHost* host = outputHost();
    if (host == nullptr || host->currentDocument() == kNoDocument) return {};
    const bool offset = customSlugProfile().masterPageOffset;
    const int masters = offset ? host->masterPageCount() : 0;
    // With the offset, the page global counts from 1 and follows the master pages; without it, the
    // global counts from 0. With 2 masters and a global of 3, the record is 5 with the offset and
    // 4 without.
    const int recordIndex = offset ? masters + G_PAGEBEINGPRINTED : G_PAGEBEINGPRINTED + 1;
    const auto record = host->pageNumberRecord(recordIndex);
    if (!record) return {};
    return pageSectionString(*record, masters);
}

// Joins the parts that are on, in order, each after the separator once an
// earlier part has been added.
class SlugJoiner {
public:
    SlugJoiner(std::string start, std::string separator)
        : text_(std::move(start)), separator_(std::move(separator)) {}
    void add(const std::string& part) {
        // The test is whether a part was added, not whether text_ is empty: the start text gets no
        // separator after it, while an empty part still does. "A", "" and "B" joined by ", " give
        // "A, , B".
        if (added_) text_ += separator_;
        text_ += part;
        added_ = true;
    }
    // Moves the text out, so the joiner is finished after this call.
    std::string result() && { return std::move(text_); }

private:
    std::string text_;
    std::string separator_;
    bool added_ = false;
};

}  // namespace

void setCustomSlugProfile(const CustomSlugProfile& profile) { profileStore() = profile; }
const CustomSlugProfile& customSlugProfile() { return profileStore(); }

// Types without a pattern, such as 2, 6 and 10, give nullopt, which makes formatNow fall back to
// its long styles.
std::optional<std::string> slugDatePattern(long dateType) {
    switch (dateType) {
        case 0: return "dd/MM";
        case 1: return "MM/dd";
        case 3: return "dd/MM/yy";
        case 4: return "MM/dd/yy";
        case 5: return "yy/MM/dd";
        case 7: return "dd/MM/yyyy";
        case 8: return "MM/dd/yyyy";
        case 9: return "yyyy/MM/dd";
        case 11: return "MMM dd yyyy";
        case 12: return "EEE MMM dd yyyy";
        default: return std::nullopt;
    }
}

std::optional<std::string> slugTimePattern(long timeType) {
    switch (timeType) {
        case 0: return "hh:mma";
        case 1: return "hh:mm:ssa";
        case 3: return "HH:mm";
        case 4: return "HH:mm:ss";
        default: return std::nullopt;
    }
}

std::string formattedDateString(long dateType) { return formatNow(slugDatePattern(dateType)); }
std::string formattedTimeString(long timeType) { return formatNow(slugTimePattern(timeType)); }

std::string slugSeparator(long separatorType) {
    switch (separatorType) {
        case 1: return "  ";
        case 2: return ", ";
        case 3: return "; ";
        case 4: return " - ";
        default: return " ";
    }
}

// The offset is added to the index found in the record before the name is looked up;
// currentPageText passes the master page count, or 0 when its profile uses no offset. An
// unreadable record gives "".
std::string pageSectionString(std::span<const std::uint8_t> pageNumberRecord, int nameIndexOffset) {
    OutputHost* host = outputHost();
    if (host == nullptr) return {};
    const xdk::Handle handle(std::vector<std::uint8_t>(pageNumberRecord.begin(), pageNumberRecord.end()));
    const auto record = xdk::readPageNumberRecord(handle);
    if (!record) return {};
    // Compared as the host's signed 16-bit numbers: only 2001 to 32767 mark
    // a page outside the section numbering.
    const int first = static_cast<std::int16_t>(record->firstIndex);
    const int second = static_cast<std::int16_t>(record->secondIndex);
    // Outside the section numbering the first index names the page, and a dagger marks it. With
    // first 4, second 2001 and offset 2, the name is that of page 6 behind a dagger; a missing
    // name gets no dagger.
    if (second > xdk::kPageOutsideSection) {
        const std::string name = pageNameAt(*host, first + nameIndexOffset);
        return name.empty() ? std::string() : kDagger + name;
    }
    return pageNameAt(*host, second + nameIndexOffset);
}

std::string GetBleedString() {
    OutputHost* host = outputHost();
    if (host == nullptr) return {};
    const auto bleed = host->currentBleed();
    if (!bleed) return {};
    switch (bleed->type) {
        case 0:
            return "Page Items";
        case 2:
            return host->numberToText(bleed->amount, kUnitPoints).value_or(std::string());
        case 1: {
            std::string text;
            // The edges are shown in the order 0, 2, 1, 3, not as stored. Each amount is followed
            // by a space, and an edge the host cannot convert is left out.
            for (const std::size_t edge : {0u, 2u, 1u, 3u}) {
                if (const auto amount = host->numberToText(bleed->edges[edge], kUnitPoints)) text += *amount + " ";
            }
            return text;
        }
        default:
            return {};
    }
}

namespace {

std::string printInfoFrom(OutputHost& host, const PrintSettings& settings) {
    std::string text = settings.negative ? "Neg " : "Pos ";
    text += settings.flipHorizontal || settings.flipVertical ? "Emu Down" : "Emu Up";
    text += " Bleed " + GetBleedString();
    // The host keeps the reciprocal of the scale; a zero field has none.
    if (settings.scale != 0) {
        // A stored value of 0.5 therefore becomes a scale of 2.0, which is turned back to fixed
        // point for the host to format.
        const double scale = 1.0 / foundation::FixedToFloat64(settings.scale);
        if (const auto shown = host.numberToText(foundation::Float64ToFixed(scale), kUnitPercent))
            text += " Scale " + *shown;
    }
    return text;
}

}  // namespace

// Answers nullopt when there is no host or it has no print settings, so callers can tell this from
// an actual text.
std::optional<std::string> printInfoString() {
    OutputHost* host = outputHost();
    if (host == nullptr) return std::nullopt;
    const auto settings = host->currentPrintSettings();
    if (!settings) return std::nullopt;
    return printInfoFrom(*host, *settings);
}

std::string buildCustomSlugString(bool isExample) {
    const GlobalsAccess globals;
    // The real slug starts with a space; the example does not. That space is start text, so no
    // separator follows it.
    SlugJoiner slug(isExample ? "" : " ", slugSeparator(globals.intGlobal("slugSeparatorType")));
    const std::string layout = isExample ? "Layout" : G_DOCSTATUS.layoutName;
    const std::string project = isExample ? "Project" : G_DOCSTATUS.projectName;

    // Print settings are read once per slug: the print information and the
    // plate's condition both come from them.
    std::optional<PrintSettings> printSettings;
    // Stays empty in example mode, without a host, or when the host has no settings. The plate and
    // print information parts then add nothing, not even a separator.
    if (!isExample && outputHost() != nullptr) printSettings = outputHost()->currentPrintSettings();

    if (globals.boolGlobal("slugLayout")) slug.add(layout);
    if (globals.boolGlobal("slugProject")) slug.add(project);
    if (globals.boolGlobal("slugProjectLayout")) slug.add(project + ":" + layout);
    if (globals.boolGlobal("slugDate")) slug.add(formattedDateString(globals.intGlobal("slugDateType")));
    if (globals.boolGlobal("slugTime")) slug.add(formattedTimeString(globals.intGlobal("slugTimeType")));
    if (globals.boolGlobal("slugPage")) slug.add(isExample ? std::string("[Page]") : "Page " + currentPageText());
    if (globals.boolGlobal("slugPlateColor")) {
        if (isExample)
            slug.add("[Plate]");
        else if (printSettings && printSettings->separations)
            slug.add("Plate " + G_PLATEBEINGPRINTED);
    }
    if (globals.boolGlobal("slugPrintInfo")) {
        if (isExample)
            slug.add("Pos Emu Down Bleed 6pt Scale 100%");
        else if (printSettings)
            slug.add(printInfoFrom(*outputHost(), *printSettings));
    }
    if (globals.boolGlobal("slugUserName")) {
        const std::string user = foundation::userName();
        // An empty user name is still added as a part, so its separator remains in the slug; the
        // machine name below works the same way.
        slug.add(user.empty() ? std::string() : "User " + user);
    }
    if (globals.boolGlobal("slugMachineName")) {
        const std::string machine = foundation::computerName();
        slug.add(machine.empty() ? std::string() : "Machine " + machine);
    }
    // Both the slug's own switch and the naming panel's switch must be on, so the slug never shows
    // a name that is not in use.
    if (globals.boolGlobal("slugRenamedName") && globals.boolGlobal("activateRenameAtPrint"))
        slug.add("Renamed as " + GetRenameAtPrintString(isExample));
    if (globals.boolGlobal("slugSaveToFileName") && globals.boolGlobal("activateSaveToFile"))
        slug.add("Saved as " + GetSaveToFileString(isExample));
    if (globals.boolGlobal("slugDestinationFolder"))
        slug.add("Folder " + (globals.boolGlobal("destFolderSpecified")
                                  ? foundation::lastPathComponent(globals.stringGlobal("destFolderPath"))
                                  : "?"));
    if (globals.boolGlobal("slugCustom")) slug.add(globals.stringGlobal("slugCustomText"));
    return std::move(slug).result();
}

std::u16string customSlugHostText() {
    // The limit counts UTF-16 units, not UTF-8 bytes, because that is the form handed to the host.
    // Parts late in the order, such as the custom text, are the first to be cut.
    return foundation::utf16FromUtf8(foundation::utf8PrefixByUtf16(buildCustomSlugString(false), kSlugBufferUnits));
}

}  // namespace engine
