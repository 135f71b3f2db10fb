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

CustomSlugProfile& profileStore() {
    static CustomSlugProfile profile;
    static const foundation::ProcessResetRegistration reset{"engine.slugprofile", foundation::ResetLayer::Product,
                                                            [] { profile = CustomSlugProfile{}; }};
    return profile;
}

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
    SlugJoiner(std::string start, std::string separator) : text_(std::move(start)), separator_(std::move(separator)) {}
    void add(const std::string& part) {
        if (added_) text_ += separator_;
        text_ += part;
        added_ = true;
    }
    std::string result() && { return std::move(text_); }

private:
    std::string text_;
    std::string separator_;
    bool added_ = false;
};

}  // namespace

void setCustomSlugProfile(const CustomSlugProfile& profile) { profileStore() = profile; }
const CustomSlugProfile& customSlugProfile() { return profileStore(); }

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

namespace {

// "Catalog.indd" -> "Catalog"; a name that only starts with a dot keeps it.
std::string nameWithoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::string buildCustomSlugString(bool isExample, const SlugNames& names, const SlugSheetFacts& sheet) {
    const GlobalsAccess globals;
    SlugJoiner slug(isExample ? "" : " ", slugSeparator(globals.intGlobal("slugSeparatorType")));
    const bool wholeDocuments = customSlugProfile().wholeDocuments;
    const std::string project = isExample ? "Project" : G_DOCSTATUS.projectName;
    const auto& documentName = customSlugProfile().outputDocumentName;
    const std::string layout = wholeDocuments ? (isExample ? "Document"
                                                           : nameWithoutExtension(documentName ? documentName()
                                                                                               : G_DOCSTATUS.projectName))
                                              : (isExample ? "Layout" : G_DOCSTATUS.layoutName);

    if (globals.boolGlobal("slugLayout")) slug.add(layout);
    if (!wholeDocuments && globals.boolGlobal("slugProject")) slug.add(project);
    if (!wholeDocuments && globals.boolGlobal("slugProjectLayout")) slug.add(project + ":" + layout);
    if (globals.boolGlobal("slugDate")) slug.add(formattedDateString(globals.intGlobal("slugDateType")));
    if (globals.boolGlobal("slugTime")) slug.add(formattedTimeString(globals.intGlobal("slugTimeType")));
    if (globals.boolGlobal("slugPage")) slug.add(isExample ? std::string("[Page]") : "Page " + sheet.pageText);
    if (!wholeDocuments && globals.boolGlobal("slugPlateColor")) {
        if (isExample)
            slug.add("[Plate]");
        else if (sheet.plateName)
            slug.add("Plate " + *sheet.plateName);
    }
    if (globals.boolGlobal("slugPrintInfo")) {
        if (isExample)
            slug.add("Pos Emu Down Bleed 6pt Scale 100%");
        else if (sheet.printInfo)
            slug.add(*sheet.printInfo);
    }
    if (globals.boolGlobal("slugUserName")) {
        const std::string user = foundation::userName();
        slug.add(user.empty() ? std::string() : "User " + user);
    }
    if (globals.boolGlobal("slugMachineName")) {
        const std::string machine = foundation::computerName();
        slug.add(machine.empty() ? std::string() : "Machine " + machine);
    }
    if (globals.boolGlobal("slugRenamedName") && globals.boolGlobal("activateRenameAtPrint"))
        slug.add("Renamed as " + names.renamed);
    if (globals.boolGlobal("slugSaveToFileName") && globals.boolGlobal("activateSaveToFile"))
        slug.add("Saved as " + names.saved);
    if (globals.boolGlobal("slugDestinationFolder"))
        slug.add("Folder " + (globals.boolGlobal("destFolderSpecified")
                                  ? foundation::lastPathComponent(globals.stringGlobal("destFolderPath"))
                                  : "?"));
    if (globals.boolGlobal("slugCustom")) slug.add(globals.stringGlobal("slugCustomText"));
    return std::move(slug).result();
}

std::u16string slugHostText(const std::string& slug) {
    return foundation::utf16FromUtf8(foundation::utf8PrefixByUtf16(slug, kSlugBufferUnits));
}

}  // namespace engine
