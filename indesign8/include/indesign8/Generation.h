#pragma once
// What differs between the generations of the script-driven InDesign
// application, as data: one Generation per application, generation 8 the
// first. Everything of the application (the record and its accessors, the
// settings file, the script category, the window, the launch) reads these
// choices from the generation in force, which the application's launch
// sets once, before the record is touched.
//
// A generation is its record table, its names and texts, a few numbers and
// flags, and three small override points: where the scripts' document list
// and destination folder live (DocumentSource), what loading repairs in a
// record read from a file, and the small preference dictionary.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "MyLibrariesQ8/SettingsTable.h"
#include "engine/core/SettingsTable.h"

namespace indesign8 {

class UserPrefsRecord;
struct NameStyle;

// The documents and the destination folder the scripts reach by identifier
// (integer 14, texts 16 and 17, flag 0) and by the destination folder's
// class method. Generation 8 keeps them in the settings store's list and
// dictionary; older generations in the settings record.
class DocumentSource {
public:
    virtual ~DocumentSource();
    // Entries in the list.
    virtual std::int32_t count() const = 0;
    // The POSIX path of entry `index`; nothing for an index outside
    // 0..count-1 or an entry that names no file.
    virtual std::optional<std::string> posixPath(std::int32_t index) const = 0;
    // The name the entry keeps (Mac Roman); by default the path's last
    // component.
    virtual std::optional<std::string> macRomanName(std::int32_t index) const;
    // Whether a destination folder is chosen, and its POSIX path ("" when
    // none).
    virtual bool destinationChosen() const = 0;
    virtual std::string destinationPosixPath() const = 0;
};

// The texts the application shows that the generations spell differently.
struct GenerationTexts {
    std::string_view notSpecified;       // the destination path when no folder is chosen
    std::string_view noCurrentDocument;  // the current-document line when InDesign has none open
    std::string_view fileChoiceMessage;  // the open dialog's message ("" when the list panel has its own)
};

struct Generation {
    int number = 8;

    // ---- bundle ----
    std::string_view bundleName;        // "Lotvane8ID": the .app, the executable and the interface file
    std::string_view bundleIdentifier;  // "com.corvelsoftware.Lotvane8ID"
    std::string_view windowClassName;   // the window object's class in the interface file
    // The main window's name, by which window-control scripts address it,
    // and the field its destination folder's path shows in.
    std::string_view mainWindowName = "mainWindow";
    std::string_view destinationPathField = "destFolderPathTextField";
    std::string_view userGuideResource;

    // ---- files ----
    // The folder a run leaves its duplicates in is moved to the Trash under
    // this name and a number.
    std::string_view temporaryFolderBaseName;
    // In the folder "CorvelSoftware" of the user's Preferences folder.
    std::string_view settingsFileName;

    // ---- the settings record ----
    // Every field, its identifier and its default; the table's size is the
    // record's and the settings file's.
    const mylib::SettingsTable& (*settingsTable)() = nullptr;
    // The range check's smallest print-log (generation 8) or window size.
    std::int32_t minimumCheckedWidth = 1190;
    std::int32_t minimumCheckedHeight = 776;
    // Most entries a document list in the record may hold; a count read
    // from a file is held to 0..listCountLimit. 0: the list is not in the
    // record.
    std::int32_t listCountLimit = 0;
    // Whether a record read from its file is checked (and the defaults
    // taken when it fails); without the check, only a file of another size
    // than the record is damaged.
    bool checksRange = true;
    // The most files one choice of the Add button takes.
    std::size_t mostChosenFiles = 11000;
    // The document list's table: whether it shows each file's icon and
    // takes files dropped on it, whether a drop that meets a full list
    // alerts (otherwise the rest of the drop is passed over), and its name
    // column's font size and minimum line height.
    bool listShowsFileIcons = true;
    bool listTakesFileDrops = true;
    bool listDropAlertsWhenFull = true;
    double listNameFontSize = 11;
    double listNameMinimumLineHeight = 21;
    // Whether the destination area takes a folder dropped on it.
    bool destinationTakesFolderDrops = true;
    // Generations with two copies of the record: the window and the scripts
    // work on G_USERPREFS, the working copy, of which only the first
    // workingCopySize bytes go back into the saved record the settings file
    // holds (TransferVariablesToUserPrefs). 0: one record.
    std::size_t workingCopySize = 0;
    // Repairs what a record loaded from a file may hold beyond the table's
    // own slots (counts, length bytes); nullptr when nothing needs it.
    void (*repairLoadedRecord)(UserPrefsRecord& record) = nullptr;

    // ---- names ----
    // The builders of generations that name with three components of their
    // own numbering (ShortNames.h); nullptr: generation 8's four-component
    // builders.
    const NameStyle* shortNames = nullptr;
    // The component types that show the position's custom text and its
    // serial number (the naming boxes show their fields for them).
    long customTextComponent = 13;
    long serialNumberComponent = 7;

    // ---- texts and behaviour ----
    GenerationTexts texts;
    // Print plays the finished sound at the end of a run the dictionary
    // asks it for.
    bool playsFinishedSound = true;
    // The selector "UserAction" reports the document open in InDesign with:
    // name and flag, then the HFS path where the selector takes it.
    std::string_view storeDocumentInfoSelector;

    // ---- override points ----
    const DocumentSource& (*documents)() = nullptr;
    // The small "Preferences" dictionary of the application's domain.
    engine::SettingsProfile (*preferencesDictionary)() = nullptr;
};

const Generation& generation8();

// The generation in force: generation 8 until an application sets its own,
// and again after a process reset. Setting a generation empties the record
// (it takes the generation's size).
const Generation& activeGeneration();
void setActiveGeneration(const Generation& generation);

// Generation 8's document source: the settings store's list and dictionary.
const DocumentSource& settingsStoreDocuments();

}  // namespace indesign8
