#pragma once
// The custom slug: the line of text the host prints beside the registration
// marks of every page it outputs. Its parts, each switched on in the
// settings, are joined in a fixed order by the chosen separator. Built for
// output from the document being output and the facts the host gives of the
// sheet it prints, or as the panel's example (placeholders, no facts).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// What differs between the generations built from this engine.
struct CustomSlugProfile {
    // The host's page list begins with the master pages, so page k is looked
    // up at master-page count + k. Without the offset the record of page k
    // is asked at k + 1 and names at its indexes.
    bool masterPageOffset = true;
    // The example's colour while the slug is active: dark grey, or blue.
    bool blueExample = false;
    // The host outputs whole documents: the first part (key "slugLayout")
    // shows the document's name without its extension ("Document" in the
    // example), and the project, project-and-layout and plate parts do not
    // exist, whatever their keys say.
    bool wholeDocuments = false;
    // The file name of the document being output, when the host's engine
    // keeps it elsewhere than the current document's status.
    std::function<std::string()> outputDocumentName{};
};
void setCustomSlugProfile(const CustomSlugProfile& profile);
const CustomSlugProfile& customSlugProfile();

// The slug's texts are copied through a host buffer of this many UTF-16 code
// units; a longer slug is cut to it.
inline constexpr std::size_t kSlugBufferUnits = 632;

// What the host says of the sheet it prints; the part of a fact the host
// did not give is left out.
struct SlugSheetFacts {
    // The page's name as the slug shows it ("" when the host cannot say).
    std::string pageText;
    // The plate's colour, only while the host prints separations.
    std::optional<std::string> plateName;
    // The print information ("Pos Emu Up Bleed 6pt Scale 100%"); nothing
    // when the host gives no print settings.
    std::optional<std::string> printInfo;
};

// The names the slug can show (rename at print, save to file), built by the
// naming panels' rules.
struct SlugNames {
    std::string renamed;
    std::string saved;
};

// The slug's settings, read from the settings dictionary in one go.
struct CustomSlugSettings {
    bool layout = false;  // "slugLayout": the layout, or the document for whole documents
    bool project = false;
    bool projectAndLayout = false;
    bool date = false;
    bool time = false;
    bool page = false;
    bool plateColor = false;
    bool printInfo = false;
    bool userName = false;
    bool machineName = false;
    bool renamedName = false;
    bool savedName = false;
    bool destinationFolder = false;
    bool custom = false;
    long separatorType = 0;
    long dateType = 0;
    long timeType = 0;
    // 1: the slug replaces the host's own registration text.
    long positionType = 0;
    // The switches of the names the slug can show.
    bool renameAtPrintOn = false;
    bool saveToFileOn = false;
    bool destinationFolderSpecified = false;
    std::string destinationFolderPath;
    std::string customText;
};
CustomSlugSettings customSlugSettings();

// How a deliverable joins and shows the slug's parts. The defaults are the
// newer XTension's; the older generations differ only in these.
struct SlugStyle {
    // An output slug starts with one space. Otherwise it starts with the
    // separator when it follows the host's own text (positionType 0) and
    // with nothing when it replaces it.
    bool leadingSpace = true;
    // The text between parts for a separator type without one.
    std::string unknownSeparator = " ";
    // The folder part only while save to file is on and a folder is chosen;
    // otherwise always, "?" standing for a folder not chosen.
    bool folderOnlyWhileSaving = false;
    // The user part shows the full name instead of the login name.
    bool fullUserName = false;
    // The example line: its start and the placeholders of the parts the
    // example cannot know.
    std::string examplePrefix;
    std::string exampleLayout = "Layout";
    std::string exampleProject = "Project";
    std::string examplePage = "[Page]";
    std::string examplePlate = "[Plate]";
    std::string examplePrintInfo = "Pos Emu Down Bleed 6pt Scale 100%";
};

// Everything a slug shows but the facts of the sheet being printed: the
// settings, the document being output and the names it is output under.
// An output request carries it, so that the host's print-time callbacks
// need nothing else.
struct CustomSlug {
    CustomSlugSettings settings;
    std::string projectName;
    std::string layoutName;
    // The file name of the document being output, for a host that outputs
    // whole documents (CustomSlugProfile::wholeDocuments).
    std::string documentFileName;
    bool wholeDocuments = false;
    // How the host's page list is counted (CustomSlugProfile).
    bool masterPageOffset = true;
    SlugNames names;
    SlugStyle style;
};

// The slug of the document being output now: the settings, G_DOCSTATUS and
// the profile's document, with the names given.
CustomSlug currentCustomSlug(const SlugNames& names);

// The slug's text. For output it starts with one space and is never
// trimmed; the example starts empty and ignores the sheet.
std::string buildCustomSlugString(bool isExample, const CustomSlug& slug, const SlugSheetFacts& sheet);

// A slug as host text: UTF-16, cut to kSlugBufferUnits without splitting a
// surrogate pair.
std::u16string slugHostText(const std::string& slug);

// The current date or time by the pop-up's index; "" when no formatter can
// be made.
std::string formattedDateString(long dateType);
std::string formattedTimeString(long timeType);
// The date pattern of a pop-up index; nothing for the indexes that use the
// locale's long date and time style.
std::optional<std::string> slugDatePattern(long dateType);
std::optional<std::string> slugTimePattern(long timeType);
// The text between two parts by the separator pop-up's index.
std::string slugSeparator(long separatorType);

}  // namespace engine
