#pragma once
// Function groups: tables of host operations, bound at setup by group id
// (SetupRecord::getFuncGroup, or the kit's bindFuncGroup). Every table starts
// with a FuncGroupHeader; a table grows only at its end, and a binder refuses
// a table shorter than the one the XTension was built with.
//
// Groups of other XTensions are numbered from their base group id (asked for
// by four-character identifier); their tables start with the same header.

#include <cstdint>

#include "xdk/Activation.h"
#include "xdk/Handle.h"
#include "xdk/HostString.h"
#include "xdk/Types.h"

namespace cocoa {
class Menu;
}

namespace xdk {

struct FuncGroupHeader {
    GroupID groupID = 0;
    std::uint32_t size = 0;  // size of the whole table in bytes
};

// Host group ids.
namespace group {
// Unicode
inline constexpr GroupID kUnicodeConversion = 0x0101;
inline constexpr GroupID kUnicodeProperties = 0x0102;
inline constexpr GroupID kUnicodeNormalization = 0x0103;
inline constexpr GroupID kUnicodeMisc = 0x0104;
// Graphics
inline constexpr GroupID kGraphicsDraw = 0x0201;
inline constexpr GroupID kGraphicsPath = 0x0202;
inline constexpr GroupID kImageContainer = 0x0203;
inline constexpr GroupID kOffscreen = 0x0204;
inline constexpr GroupID kTile = 0x0205;
inline constexpr GroupID kCompositor = 0x0206;
inline constexpr GroupID kImageHeader = 0x0207;
inline constexpr GroupID kGraphicsColor = 0x0208;
inline constexpr GroupID kImageStream = 0x0209;
inline constexpr GroupID kGraphicsUtility = 0x020A;
inline constexpr GroupID kColorTable = 0x020B;
inline constexpr GroupID kLookupTable = 0x020C;
inline constexpr GroupID kGraphicsPattern = 0x020D;  // the older interface's thirteenth
// Strings
inline constexpr GroupID kStringArray = 0x0301;
inline constexpr GroupID kMutableString = 0x0302;
inline constexpr GroupID kAccessorString = 0x0303;
// OpenType
inline constexpr GroupID kOpenType = 0x0401;
// The XTension groups
inline constexpr GroupID kXTDoc = 0x1001;
inline constexpr GroupID kXTGetSetDoc = 0x1002;
inline constexpr GroupID kXTProject = 0x1003;
inline constexpr GroupID kXTFile = 0x1004;
inline constexpr GroupID kXTPrint = 0x1005;
inline constexpr GroupID kXTOutputStyle = 0x1006;
inline constexpr GroupID kXAS = 0x1007;
inline constexpr GroupID kXTPage = 0x1008;
inline constexpr GroupID kXTMaster = 0x1009;
inline constexpr GroupID kXTDocDisplay = 0x100A;
inline constexpr GroupID kXTBox = 0x100B;
inline constexpr GroupID kXTXTBox = 0x100C;
inline constexpr GroupID kXTInfo = 0x100D;
inline constexpr GroupID kXTPicture = 0x100E;
inline constexpr GroupID kXTGetSetText = 0x100F;
inline constexpr GroupID kXTDocMeasure = 0x1010;
inline constexpr GroupID kXTFont = 0x1011;
inline constexpr GroupID kXTXMenu = 0x1012;
inline constexpr GroupID kXTXRM = 0x1013;
inline constexpr GroupID kXTApplication = 0x1014;
inline constexpr GroupID kXTCursor = 0x1015;
inline constexpr GroupID kXTWAP = 0x1016;
inline constexpr GroupID kXTXTension = 0x1017;
inline constexpr GroupID kXTString = 0x1018;
inline constexpr GroupID kXTColor = 0x1019;
inline constexpr GroupID kXTUnits = 0x101A;
// Groups of the older interface (QuarkXPress 9 and 8) that the newer
// XTensions do not bind.
inline constexpr GroupID kXTDataExchange = 0x1030;  // drag and drop (DataExchange.h)
inline constexpr GroupID kXTPrefsFile = 0x1031;     // files of the preferences folder (PrefsFileGroup.h)
inline constexpr GroupID kXTError = 0x1032;         // error reports (PrefsFileGroup.h)
inline constexpr GroupID kXTDocPrefs = 0x1033;      // document preferences
}  // namespace group

// Opaque host objects.
struct XTWindow;
using WindowRef = XTWindow*;
struct XTFileSpec;
using FileSpecRef = XTFileSpec*;
struct XTResources;
using XTResRef = XTResources*;
struct XTPrintJob;
using PrintJobRef = XTPrintJob*;
struct XTOutputStyle;
using OutputStyleRef = XTOutputStyle*;
struct XTStyleCollection;
using StyleCollectionRef = XTStyleCollection*;
struct XTPrintSession;
using PrintSessionRef = XTPrintSession*;
// A font of the host's font list.
using FontID = std::int32_t;

using DocID = std::int16_t;
inline constexpr DocID kNoDocument = -1;
using ProjectRef = std::uint32_t;
// LayoutRef is in HostRecords.h (page lists carry it).
using LayoutRefValue = std::uint32_t;

// Flags of the print and open calls.
inline constexpr std::uint32_t kPrintFlagsNormal = 5;
inline constexpr std::uint32_t kPrintFlagsNoWarnings = 65535;
inline constexpr std::uint32_t kOpenFlagsNormal = 1;
inline constexpr std::uint32_t kOpenFlagsNoWarnings = 31;
// Output formats and file types.
inline constexpr OSType kFormatPDF = fourCC("XPDF");
inline constexpr OSType kFormatPostScript = fourCC("XPTR");
inline constexpr OSType kFileTypeProject = fourCC("XPRJ");
inline constexpr OSType kFileTypeLibrary = fourCC("XLIB");
inline constexpr OSType kFileTypeBook = fourCC("XBOK");

// A table with no operations yet: the groups the host offers and the
// XTension binds, whose calls are added as they come into use.
struct PlainGroup {
    FuncGroupHeader header;
};

// ---- host strings -------------------------------------------------------
struct XTStringGroup {
    static constexpr GroupID kGroupID = group::kXTString;
    FuncGroupHeader header;
    XTError (*createString)(const char16_t* units, std::uint32_t length, HostStringRef* out);
    // A string the host may change (registration-mark text, colour names).
    XTError (*createMutableString)(HostStringRef* out);
    std::uint32_t (*getLength)(HostStringRef s);
    // Copies at most `capacity` code units; answers the number copied.
    std::uint32_t (*getCharacters)(HostStringRef s, char16_t* buffer, std::uint32_t capacity);
    XTError (*setCharacters)(HostStringRef s, const char16_t* units, std::uint32_t length);
    XTError (*append)(HostStringRef s, HostStringRef tail);
    std::int32_t (*compare)(HostStringRef a, HostStringRef b);
    void (*release)(HostStringRef s);
};

// ---- this XTension's registrations ---------------------------------------
struct XTXTensionGroup {
    static constexpr GroupID kGroupID = group::kXTXTension;
    FuncGroupHeader header;
    // Switches one registration (by the id the host gave it) to new flags and
    // priority; flags 0 keep it registered but uncalled.
    XTError (*changeCallbackRegistration)(CBCode code, CBFlags flags, CBPriority priority, CBRegID id);
    // The state of an XTension by its identifier: kXTStateRunning for a
    // loaded one, kXTStateDisabled for one the host has but does not run,
    // kXTStateUnknown for an identifier it does not know.
    std::int32_t (*xtensionState)(OSType xtID);
};
inline constexpr std::int32_t kXTStateUnknown = -1;
inline constexpr std::int32_t kXTStateDisabled = 0;
inline constexpr std::int32_t kXTStateRunning = 1;

// ---- menus -----------------------------------------------------------------
struct XTXMenuGroup {
    static constexpr GroupID kGroupID = group::kXTXMenu;
    FuncGroupHeader header;
    // A new host menu-item number (used as the item's tag).
    std::int32_t (*allocateMenuItemNumber)();
    // Tells the host that an item belongs to an XTension, so it validates it
    // and removes it when the XTension goes away.
    XTError (*registerMenuItem)(OSType xtID, std::int32_t hostMenuID, std::int32_t reserved, std::int32_t itemNumber);
    // The older interface's way: appends an item with a new item number to
    // a host menu (the File menu of the add-menus record). With no title the
    // item is a divider. Choosing a titled item calls the menu-command
    // callback (618) with its number.
    XTError (*appendMenuItem)(cocoa::Menu* menu, std::int32_t itemNumber, HostStringRef title);
};

// ---- resources: string tables of the XTension's bundle -------------------
struct XTXRMGroup {
    static constexpr GroupID kGroupID = group::kXTXRM;
    FuncGroupHeader header;
    XTError (*openBundleResources)(HostStringRef bundleID, XTResRef* out);
    XTError (*loadStringTable)(XTResRef res, HostStringRef tableName);
    // The text of a key in the loaded tables; kXTErrNotFound when absent.
    XTError (*copyString)(XTResRef res, HostStringRef key, HostStringRef* out);
    void (*closeResources)(XTResRef res);
};

// ---- application --------------------------------------------------------
struct XTApplicationGroup {
    static constexpr GroupID kGroupID = group::kXTApplication;
    FuncGroupHeader header;
    XTError (*getInterfaceLanguage)(LanguageID* out);
};

// Cursors of the cursor group.
inline constexpr std::int32_t kCursorArrow = 0;
inline constexpr std::int32_t kCursorWatch = 1;
inline constexpr std::int32_t kCursorCopyArrow = 2;  // a drop here copies

struct XTCursorGroup {
    static constexpr GroupID kGroupID = group::kXTCursor;
    FuncGroupHeader header;
    void (*setCursor)(std::int32_t cursor);  // kCursor*
};

struct XTWAPGroup {
    static constexpr GroupID kGroupID = group::kXTWAP;
    FuncGroupHeader header;
    XTError (*closeWindow)(WindowRef window, std::int32_t option);
    // Shows or hides a document's window; a hidden window's document stays
    // open (and current, when it was).
    XTError (*setWindowVisible)(WindowRef window, bool visible);
};

// A new project: one layout of one page with these margins and columns,
// and, when asked for, an automatic text box filling the margins on the
// page (the first item of spread 1).
struct NewProjectRecord {
    Fixed pageWidth = 612 * kFixedOne;  // points
    Fixed pageHeight = 792 * kFixedOne;
    Fixed marginTop = 0;
    Fixed marginLeft = 0;
    Fixed marginBottom = 0;
    Fixed marginRight = 0;
    std::int16_t columns = 1;
    Fixed gutter = 12 * kFixedOne;
    bool automaticTextBox = false;
};

// ---- documents and projects ---------------------------------------------
struct XTDocGroup {
    static constexpr GroupID kGroupID = group::kXTDoc;
    FuncGroupHeader header;
    XTError (*currentDocument)(DocID* out);
    XTError (*documentWindow)(DocID doc, WindowRef* out);
    std::int32_t (*openDocumentCount)();
    XTError (*documentByIndex)(std::int32_t index, DocID* out);  // index from 0
    XTError (*makeCurrent)(DocID doc);
    // Opens a file (flags kOpenFlags*); 0 when it was opened.
    XTError (*openFile)(FileSpecRef file, std::uint32_t flags);
    // The document's file; 0 with nullptr for a document never saved. The
    // caller releases the FSSpec (file group).
    XTError (*documentFile)(DocID doc, FileSpecRef* out);
    // Opens a new project, never saved, as the current document in a
    // window of its own.
    XTError (*newProject)(const NewProjectRecord* record, DocID* out);
};

struct XTGetSetDocGroup {
    static constexpr GroupID kGroupID = group::kXTGetSetDoc;
    FuncGroupHeader header;
    XTError (*currentLayoutOfDocument)(DocID doc, LayoutRefValue* out);
    XTError (*documentOfLayout)(LayoutRefValue layout, DocID* out);
    // Makes one of the document's layouts its current view.
    XTError (*setCurrentLayout)(DocID doc, LayoutRefValue layout);
};

struct XTProjectGroup {
    static constexpr GroupID kGroupID = group::kXTProject;
    FuncGroupHeader header;
    XTError (*currentProject)(ProjectRef* out);
    XTError (*projectName)(ProjectRef project, HostStringRef* out);  // caller releases
    XTError (*layoutCount)(ProjectRef project, std::int32_t* out);
    XTError (*layoutByIndex)(ProjectRef project, std::int32_t index, LayoutRefValue* out);
    XTError (*isSingleLayout)(ProjectRef project, bool* out);
    XTError (*layoutName)(LayoutRefValue layout, HostStringRef* out);  // caller releases
    // False for a web layout, which has no pages to print or export.
    XTError (*isPrintLayout)(LayoutRefValue layout, bool* out);
};

struct XTFileGroup {
    static constexpr GroupID kGroupID = group::kXTFile;
    FuncGroupHeader header;
    XTError (*fileSpecFromPath)(HostStringRef path, FileSpecRef* out);
    bool (*fileExists)(FileSpecRef file);
    XTError (*fileType)(FileSpecRef file, OSType* out);
    XTError (*filePath)(FileSpecRef file, HostStringRef* out);  // caller releases
    void (*releaseFileSpec)(FileSpecRef file);
};

// ---- printing and export ------------------------------------------------
// A layout's print settings. The scale is kept as its reciprocal: 1.0 prints
// at 100 %, 2.0 at 50 %.
struct PrintSettingsRec {
    bool negative = false;
    bool flipHorizontal = false;
    bool flipVertical = false;
    Fixed scale = kFixedOne;
    bool separations = false;
};

// One glyph a job uses.
struct GlyphRecord {
    FontID font = 0;
    Fixed size = 0;
    std::uint16_t glyph = 0;
    char16_t character = 0;
    std::uint32_t category = 0;  // the Unicode properties group's answers
    std::uint32_t flags = 0;
    std::uint32_t count = 1;
};

struct XTPrintGroup {
    static constexpr GroupID kGroupID = group::kXTPrint;
    FuncGroupHeader header;
    // Prints the current layout (flags kPrintFlags*).
    XTError (*printLayout)(std::uint32_t flags);
    // Writes the current layout to a file in the format 'XPDF' or 'XPTR'; the
    // file is named in the job-information callback.
    XTError (*exportLayout)(OSType format, std::uint32_t flags);
    // Inside the job-information callback: the pages of the job, either a
    // page list handle (HostRecords.h), all pages, or first to last.
    XTError (*setPages)(PrintJobRef job, const Handle* pageList, bool allPages, std::int32_t first, std::int32_t last);
    XTError (*setCopies)(PrintJobRef job, std::int16_t copies);
    XTError (*setOutputFile)(PrintJobRef job, FileSpecRef file);
    // The print settings of a layout.
    XTError (*getPrintSettings)(LayoutRefValue layout, PrintSettingsRec* out);
    // Inside the glyph-collection callback: the job uses the font at the
    // size, and these glyphs of it.
    XTError (*markFontUsed)(PrintJobRef job, FontID font, Fixed size);
    XTError (*addGlyphToJob)(PrintJobRef job, const GlyphRecord* glyph);
    // The printing system: a session on the current printer. Fails when no
    // printer is set up.
    XTError (*newPrintSession)(PrintSessionRef* out);
    // The session's printer: its name (caller releases) and whether it
    // speaks PostScript.
    XTError (*sessionPrinter)(PrintSessionRef session, HostStringRef* name, bool* isPostScript);
    void (*releasePrintSession)(PrintSessionRef session);
};

struct XASGroup {
    static constexpr GroupID kGroupID = group::kXAS;
    FuncGroupHeader header;
    XTError (*getOutputStyleCollection)(StyleCollectionRef* out);
};

struct XTOutputStyleGroup {
    static constexpr GroupID kGroupID = group::kXTOutputStyle;
    FuncGroupHeader header;
    std::int32_t (*styleCount)(StyleCollectionRef styles);
    XTError (*styleByIndex)(StyleCollectionRef styles, std::int32_t index, OutputStyleRef* out);
    XTError (*defaultStyle)(StyleCollectionRef styles, OSType format, OutputStyleRef* out);
    XTError (*styleFormat)(OutputStyleRef style, OSType* out);
    XTError (*styleName)(OutputStyleRef style, HostStringRef* out);  // caller releases
    // nullptr when no style has the name.
    OutputStyleRef (*findStyleByName)(StyleCollectionRef styles, HostStringRef name);
    XTError (*applyStyle)(PrintJobRef job, OutputStyleRef style);
    // The host's own id of a style: kept while the style lives, whatever its
    // place in the collection.
    XTError (*styleID)(OutputStyleRef style, std::int32_t* out);
};

// ---- pages of a layout -----------------------------------------------------
// Page indexes count the layout's page list, which begins with its master
// pages (index from 1).
struct XTPageGroup {
    static constexpr GroupID kGroupID = group::kXTPage;
    FuncGroupHeader header;
    // Document pages (master pages not counted).
    XTError (*pageCount)(LayoutRefValue layout, std::int32_t* out);
    XTError (*pageName)(LayoutRefValue layout, std::int32_t pageIndex, HostStringRef* out);  // caller releases
    // The page-number record (HostRecords.h) of a document page.
    XTError (*pageNumberRecord)(LayoutRefValue layout, std::int32_t pageIndex, Handle* out);
};

struct XTMasterGroup {
    static constexpr GroupID kGroupID = group::kXTMaster;
    FuncGroupHeader header;
    XTError (*masterPageCount)(LayoutRefValue layout, std::int32_t* out);
};

struct XTDocDisplayGroup {
    static constexpr GroupID kGroupID = group::kXTDocDisplay;
    FuncGroupHeader header;
    XTError (*isShowingMasterPages)(LayoutRefValue layout, bool* out);
};

// ---- fonts, colours, units, characters --------------------------------------
struct XTFontGroup {
    static constexpr GroupID kGroupID = group::kXTFont;
    FuncGroupHeader header;
    // A font of the host's font list by its name.
    XTError (*findFontByName)(HostStringRef name, FontID* out);
    // The glyph numbers of `count` characters in the font at the size.
    XTError (*glyphsForCharacters)(FontID font, Fixed size, const char16_t* characters, std::uint32_t count,
                                   std::uint16_t* glyphs);
};

struct XTColorGroup {
    static constexpr GroupID kGroupID = group::kXTColor;
    FuncGroupHeader header;
    // Sets `name` (a mutable host string) to the name of a colour of the
    // current document by its number.
    XTError (*colorName)(std::uint16_t colorNumber, HostStringRef name);
};

// Unit codes of the number-to-text call.
inline constexpr std::int16_t kUnitPercent = 101;  // 1.0 -> "100%"
inline constexpr std::int16_t kUnitPoints = 102;   // 6.0 -> "6pt"

struct XTUnitsGroup {
    static constexpr GroupID kGroupID = group::kXTUnits;
    FuncGroupHeader header;
    // Sets `text` (a mutable host string) to the number in the unit.
    XTError (*numberToText)(Fixed value, std::int16_t unit, HostStringRef text);
};

struct XTUnicodePropertiesGroup {
    static constexpr GroupID kGroupID = group::kUnicodeProperties;
    FuncGroupHeader header;
    XTError (*characterCategory)(char16_t character, std::uint32_t* out);
    XTError (*characterFlags)(char16_t character, std::uint32_t* out);
};

// ---- base group of another XTension -------------------------------------
struct OtherXTGroup {
    FuncGroupHeader header;
    OSType owner;  // the XTension that serves it
};

// The bleed XTension's group: its setting for the current layout.
struct BleedRecord {
    std::int16_t type = 0;  // 0 page items, 1 four edges, 2 one amount
    Fixed amount = 0;
    Fixed edges[4] = {};
};
struct XTBleedGroup {
    FuncGroupHeader header;
    OSType owner;
    XTError (*getCurrentBleed)(BleedRecord* out);
};

}  // namespace xdk
