#pragma once
// The fonts installed where the simulated host runs, as its font look-up by
// name sees them: each with its full name, PostScript name and family. The
// standard PostScript fonts are always there; tests and the runner may add
// more for the life of the process.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qxphost {

struct FontDirectoryEntry {
    std::int32_t id = 0;
    std::string fullName;        // "Helvetica Bold"
    std::string postScriptName;  // "Helvetica-Bold"
    std::string family;          // "Helvetica"
};

const std::vector<FontDirectoryEntry>& fontDirectory();
// Adds a font (its id is given here); a font whose PostScript name is
// already there is left as it is.
void installFont(const std::string& fullName, const std::string& postScriptName, const std::string& family);
// Back to the standard fonts only.
void resetFontDirectory();

// A font by name with a look-up kind of the info group (3 full name, 259
// PostScript name, 515 family name); nullptr when none has the name or the
// kind is not one of these.
const FontDirectoryEntry* findFontByKind(std::string_view name, std::int32_t kind);
// Found by any of the three kinds.
bool isFontInstalled(std::string_view name);

}  // namespace qxphost
