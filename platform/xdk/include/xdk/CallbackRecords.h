#pragma once
// Parameter records of the host callbacks. Every record starts with an
// 8-byte header (the callback code and a reserved word), so the host can
// hand any callback its record through the same `void*`.

#include <cstddef>
#include <cstdint>

#include "xdk/FuncGroups.h"
#include "xdk/Handle.h"
#include "xdk/HostString.h"
#include "xdk/Types.h"

namespace cocoa {
class Menu;
}

namespace xdk {

struct CBHeader {
    CBCode cbCode = 0;
    std::int32_t reserved = 0;
};

// 4: the XTension is being unloaded.
struct DeactivateCBRec {
    CBHeader header{cbcode::kDeactivate, 0};
};

// 5: the host's interface language changed. The id is the record's fifth
// 16-bit word.
struct LanguageCBRec {
    CBHeader header{cbcode::kLanguage, 0};
    LanguageID languageID = kLanguageEnglish;
};
static_assert(offsetof(LanguageCBRec, languageID) == 4 * sizeof(std::uint16_t));

// 6 and 7: the host builds or updates its menus; the record carries its main
// menu (the menu bar) and its File menu.
struct MenuCBRec {
    CBHeader header{cbcode::kAddMenus, 0};
    cocoa::Menu* mainMenu = nullptr;
    cocoa::Menu* fileMenu = nullptr;
};

// 618: the user chose a menu item an XTension appended (appendMenuItem).
struct MenuCommandCBRec {
    CBHeader header{cbcode::kMenuCommand, 0};
    std::int32_t itemNumber = 0;
};

// 48: a plate (colour separation) is about to print.
struct SetPlateCBRec {
    CBHeader header{cbcode::kSetPlate, 0};
    std::uint16_t colorNumber = 0;
};

// 92: the text printed beside the registration marks; a mutable host string
// the callback may change.
struct RegTextCBRec {
    CBHeader header{cbcode::kRegistrationText, 0};
    HostStringRef text = nullptr;
};

// 653: the name of the print job. The callback may write up to
// kJobNameCapacity UTF-16 code units and set the length.
inline constexpr std::size_t kJobNameCapacity = 255;
struct JobNameCBRec {
    CBHeader header{cbcode::kPrintJobName, 0};
    std::uint16_t nameLength = 0;
    char16_t name[kJobNameCapacity] = {};
};

// 681: the job about to be produced; the callback sets its pages, copies,
// output file and style through the print and output-style groups.
struct JobInfoCBRec {
    CBHeader header{cbcode::kPrintJobInfo, 0};
    PrintJobRef job = nullptr;
};

// 683: the page being printed: a page list of the job (HostRecords.h) and the
// index of the current entry in it.
struct PageInfoCBRec {
    CBHeader header{cbcode::kPageInfo, 0};
    const Handle* pages = nullptr;
    std::int32_t pageIndex = 0;
};

// 810: the job's glyph collection is being gathered.
struct GlyphCollectionCBRec {
    CBHeader header{cbcode::kGlyphCollection, 0};
    PrintJobRef job = nullptr;
};

}  // namespace xdk
