/*
 * Holds one font list for the whole process, filled with fourteen standard faces on first use, and
 * looks fonts up by full, PostScript or family name. All access goes through directory(), which
 * also registers the reset that restores the standard list. Lookups return pointers into that
 * list, so installing a font or resetting may invalidate them.
 */
#include "qxphost/FontDirectory.h"

#include "foundation/ProcessReset.h"

#include "qxphost/PageItems.h"

namespace qxphost {

namespace {

std::vector<FontDirectoryEntry> standardFonts() {
    struct Face {
        const char* full;
        const char* postScript;
        const char* family;
    };
    static const Face kFaces[] = {
        {"Helvetica", "Helvetica", "Helvetica"},
        {"Helvetica Bold", "Helvetica-Bold", "Helvetica"},
        {"Helvetica Oblique", "Helvetica-Oblique", "Helvetica"},
        {"Helvetica Bold Oblique", "Helvetica-BoldOblique", "Helvetica"},
        {"Times Roman", "Times-Roman", "Times"},
        {"Times Bold", "Times-Bold", "Times"},
        {"Times Italic", "Times-Italic", "Times"},
        {"Times Bold Italic", "Times-BoldItalic", "Times"},
        {"Courier", "Courier", "Courier"},
        {"Courier Bold", "Courier-Bold", "Courier"},
        {"Courier Oblique", "Courier-Oblique", "Courier"},
        {"Courier Bold Oblique", "Courier-BoldOblique", "Courier"},
        {"Symbol", "Symbol", "Symbol"},
        {"Zapf Dingbats", "ZapfDingbats", "Zapf Dingbats"},
    };
    std::vector<FontDirectoryEntry> fonts;
    std::int32_t id = 1;
    // Ids start at 1 and follow the table order, so Helvetica is 1 and Zapf Dingbats is 14.
    // Reordering the table would change them.
    for (const Face& f : kFaces) fonts.push_back({id++, f.full, f.postScript, f.family});
    return fonts;
}

std::vector<FontDirectoryEntry>& directory() {
    static std::vector<FontDirectoryEntry> fonts = standardFonts();
    // Being static, the registration happens once, on the first call, right after the list has
    // been built.
    static const foundation::ProcessResetRegistration reset{"qxphost.fonts", foundation::ResetLayer::Host,
                                                            [] { resetFontDirectory(); }};
    return fonts;
}

}  // namespace

const std::vector<FontDirectoryEntry>& fontDirectory() { return directory(); }

void installFont(const std::string& fullName, const std::string& postScriptName, const std::string& family) {
    auto& fonts = directory();
    // The PostScript name is the key: a second font with the same one is ignored and the first
    // entry keeps its names and id.
    for (const auto& f : fonts)
        if (f.postScriptName == postScriptName) return;
    // Entries are never removed singly, so size plus one is always a free id; the first font added
    // to the standard list gets 15.
    fonts.push_back({static_cast<std::int32_t>(fonts.size() + 1), fullName, postScriptName, family});
}

void resetFontDirectory() { directory() = standardFonts(); }

// Names must match exactly, including case. Several faces share a family, and the first in the
// list wins: "Times" by family gives Times Roman.
const FontDirectoryEntry* findFontByKind(std::string_view name, std::int32_t kind) {
    for (const auto& f : directory()) {
        switch (kind) {
            case kFontByName:
                if (f.fullName == name) return &f;
                break;
            case kFontByPostScriptName:
                if (f.postScriptName == name) return &f;
                break;
            case kFontByFamilyName:
                if (f.family == name) return &f;
                break;
            // An unknown kind can match no entry, so the search stops at the first one.
            default: return nullptr;
        }
    }
    return nullptr;
}

bool isFontInstalled(std::string_view name) {
    for (std::int32_t kind : {kFontByName, kFontByPostScriptName, kFontByFamilyName})
        if (findFontByKind(name, kind)) return true;
    return false;
}

}  // namespace qxphost
