/*
 * Makes the slug, a single line of text joined from the parts the user has switched on.
 * currentCustomSlug gathers the stored settings, the names in G_DOCSTATUS, the installed profile
 * and the caller's names into a CustomSlug; buildCustomSlugString turns that and the sheet's facts
 * into text, and slugHostText cuts the text to the host's buffer. The profile must be installed
 * and G_DOCSTATUS filled before currentCustomSlug is called, because it reads both at that moment.
 * Date and time come from the clock only when the text is built.
 */
#include "engine/core/CustomSlug.h"

#include "foundation/Path.h"
#include <vector>

#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "foundation/Clock.h"
#include "foundation/DateFormat.h"
#include "foundation/FileIO.h"
#include "foundation/ProcessReset.h"
#include "foundation/Strings.h"
#include "foundation/SystemNames.h"

namespace engine {

namespace {

// Both statics are made on the first call, so the reset is registered once and only after the
// profile it clears exists. A reset puts a default profile in the same object.
CustomSlugProfile& profileStore() {
    static CustomSlugProfile profile;
    static const foundation::ProcessResetRegistration reset{"engine.slugprofile", foundation::ResetLayer::Product,
                                                            [] { profile = CustomSlugProfile{}; }};
    return profile;
}

// Without a pattern both styles are set to long, so a date type or time type with no pattern gives
// date and time together.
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

// Joins the parts that are on, in order, each after the separator once an
// earlier part has been added.
class SlugJoiner {
public:
    // `separatorFirst`: the separator also comes before the first part.
    SlugJoiner(std::string start, std::string separator, bool separatorFirst)
        : text_(std::move(start)), separator_(std::move(separator)), added_(separatorFirst) {}
    void add(const std::string& part) {
        // Only the flag decides about the separator, not the text, so an empty part still gets
        // one: "A", "" and "B" with ", " give "A, , B".
        if (added_) text_ += separator_;
        text_ += part;
        added_ = true;
    }
    // Moves the text out, so the joiner is used up; the && makes callers write std::move to show
    // it.
    std::string result() && { return std::move(text_); }

private:
    std::string text_;
    std::string separator_;
    bool added_ = false;
};

}  // namespace

void setCustomSlugProfile(const CustomSlugProfile& profile) { profileStore() = profile; }
// The reference stays valid for the whole process, but its contents change with the next
// setCustomSlugProfile or reset.
const CustomSlugProfile& customSlugProfile() { return profileStore(); }

// Types with no case here, such as 2, 6 and 10, have no pattern and fall to formatNow's long
// styles. Capital MM is the month; small mm would be minutes.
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

// Types 0 and 1 use the 12-hour clock with a day-half marker, 3 and 4 the 24-hour clock: five past
// two in the afternoon is 02:05 plus marker for 0, and 14:05 for 3.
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

namespace {

// The caller chooses the fallback: slugSeparator passes a space, buildCustomSlugString the style's
// own unknownSeparator.
std::string separatorOfType(long separatorType, const std::string& unknown) {
    switch (separatorType) {
        case 0: return " ";
        case 1: return "  ";
        case 2: return ", ";
        case 3: return "; ";
        case 4: return " - ";
        default: return unknown;
    }
}

}  // namespace

std::string slugSeparator(long separatorType) { return separatorOfType(separatorType, " "); }

namespace {

// "Catalog.indd" -> "Catalog"; a name that only starts with a dot keeps it.
std::string nameWithoutExtension(const std::string& name) {
    // Only the last dot counts, so "a.b.indd" gives "a.b".
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

CustomSlugSettings customSlugSettings() {
    const GlobalsAccess globals;
    CustomSlugSettings s;
    s.layout = globals.boolGlobal("slugLayout");
    s.project = globals.boolGlobal("slugProject");
    s.projectAndLayout = globals.boolGlobal("slugProjectLayout");
    s.date = globals.boolGlobal("slugDate");
    s.time = globals.boolGlobal("slugTime");
    s.page = globals.boolGlobal("slugPage");
    s.plateColor = globals.boolGlobal("slugPlateColor");
    s.printInfo = globals.boolGlobal("slugPrintInfo");
    s.userName = globals.boolGlobal("slugUserName");
    s.machineName = globals.boolGlobal("slugMachineName");
    s.renamedName = globals.boolGlobal("slugRenamedName");
    s.savedName = globals.boolGlobal("slugSaveToFileName");
    s.destinationFolder = globals.boolGlobal("slugDestinationFolder");
    s.custom = globals.boolGlobal("slugCustom");
    s.separatorType = static_cast<long>(globals.intGlobal("slugSeparatorType"));
    s.dateType = static_cast<long>(globals.intGlobal("slugDateType"));
    s.timeType = static_cast<long>(globals.intGlobal("slugTimeType"));
    s.positionType = static_cast<long>(globals.intGlobal("slugPositionType"));
    // These two switches turn the features themselves on; the renamed and saved parts need them as
    // well as their own slug option.
    s.renameAtPrintOn = globals.boolGlobal("activateRenameAtPrint");
    s.saveToFileOn = globals.boolGlobal("activateSaveToFile");
    s.destinationFolderSpecified = globals.boolGlobal("destFolderSpecified");
    s.destinationFolderPath = globals.stringGlobal("destFolderPath");
    s.customText = globals.stringGlobal("slugCustomText");
    return s;
}

CustomSlug currentCustomSlug(const SlugNames& names) {
    CustomSlug slug;
    slug.settings = customSlugSettings();
    slug.projectName = G_DOCSTATUS.projectName;
    slug.layoutName = G_DOCSTATUS.layoutName;
    slug.wholeDocuments = customSlugProfile().wholeDocuments;
    slug.masterPageOffset = customSlugProfile().masterPageOffset;
    if (slug.wholeDocuments) {
        // The profile may have no function for the name; the project name then stands in.
        const auto& documentName = customSlugProfile().outputDocumentName;
        slug.documentFileName = documentName ? documentName() : G_DOCSTATUS.projectName;
    }
    slug.names = names;
    return slug;
}

std::string buildCustomSlugString(bool isExample, const CustomSlug& slug, const SlugSheetFacts& sheet) {
    const CustomSlugSettings& s = slug.settings;
    const SlugStyle& style = slug.style;
    const std::string separator = separatorOfType(s.separatorType, style.unknownSeparator);
    // An example opens with its prefix and no separator. Real text opens with a space, or with the
    // separator unless the position type is 1. With separator type 2 and one part "A", that gives
    // " A", ", A" or "A".
    std::string start = style.examplePrefix;
    bool separatorFirst = false;
    if (!isExample) {
        start = style.leadingSpace ? " " : "";
        separatorFirst = !style.leadingSpace && s.positionType != 1;
    }
    SlugJoiner joiner(std::move(start), separator, separatorFirst);
    const bool wholeDocuments = slug.wholeDocuments;
    const std::string project = isExample ? style.exampleProject : slug.projectName;
    // For whole documents the layout option shows the document's name instead, and the project,
    // project-with-layout and plate parts are left out below.
    const std::string layout = wholeDocuments ? (isExample ? "Document" : nameWithoutExtension(slug.documentFileName))
                                              : (isExample ? style.exampleLayout : slug.layoutName);

    if (s.layout) joiner.add(layout);
    if (!wholeDocuments && s.project) joiner.add(project);
    if (!wholeDocuments && s.projectAndLayout) joiner.add(project + ":" + layout);
    // Date and time are the present ones in an example too.
    if (s.date) joiner.add(formattedDateString(s.dateType));
    if (s.time) joiner.add(formattedTimeString(s.timeType));
    if (s.page) joiner.add(isExample ? style.examplePage : "Page " + sheet.pageText);
    // A missing plate name or print info adds no part at all, so no stray separator appears.
    if (!wholeDocuments && s.plateColor) {
        if (isExample)
            joiner.add(style.examplePlate);
        else if (sheet.plateName)
            joiner.add("Plate " + *sheet.plateName);
    }
    if (s.printInfo) {
        if (isExample)
            joiner.add(style.examplePrintInfo);
        else if (sheet.printInfo)
            joiner.add(*sheet.printInfo);
    }
    if (s.userName) {
        const std::string user = style.fullUserName ? foundation::fullUserName() : foundation::userName();
        // An unknown user name still adds an empty part, which keeps its separator; the machine
        // name below does the same.
        joiner.add(user.empty() ? std::string() : "User " + user);
    }
    if (s.machineName) {
        const std::string machine = foundation::computerName();
        joiner.add(machine.empty() ? std::string() : "Machine " + machine);
    }
    if (s.renamedName && s.renameAtPrintOn) joiner.add("Renamed as " + slug.names.renamed);
    if (s.savedName && s.saveToFileOn) joiner.add("Saved as " + slug.names.saved);
    if (s.destinationFolder) {
        // Without folderOnlyWhileSaving the part is always written, with "?" when no folder is
        // specified. With it, the part needs both save to file and a specified folder. Only the
        // folder's last component is shown.
        if (!style.folderOnlyWhileSaving)
            joiner.add("Folder " +
                       (s.destinationFolderSpecified ? foundation::lastPathComponent(s.destinationFolderPath) : "?"));
        else if (s.saveToFileOn && s.destinationFolderSpecified)
            joiner.add("Folder " + foundation::lastPathComponent(s.destinationFolderPath));
    }
    if (s.custom) joiner.add(s.customText);
    return std::move(joiner).result();
}

// The limit is counted in UTF-16 units, not bytes or characters, so a character outside the basic
// plane uses two.
std::u16string slugHostText(const std::string& slug) {
    return foundation::utf16FromUtf8(foundation::utf8PrefixByUtf16(slug, kSlugBufferUnits));
}

}  // namespace engine
