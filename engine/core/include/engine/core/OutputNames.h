#pragma once
// The two names of an output, composed from the settings and the run's
// state: the rename-at-print name (the print job's or the renamed
// document's) and the save-to-file name. The naming panels show them as
// examples; the run names its output with them. What the host must be asked
// (the document's name, its page names) is handed in by the caller.

#include <functional>
#include <string>

#include "engine/core/CustomSlug.h"
#include "engine/core/NameComposer.h"

namespace engine {

enum class OutputNameKind { renameAtPrint, saveToFile };

// The settings keys of a name begin with it ("rename", "save").
const std::string& outputNameKeyPrefix(OutputNameKind kind);
// The setting that switches the name on ("activateRenameAtPrint", ...).
const std::string& outputNameSwitchKey(OutputNameKind kind);

// The components, custom texts and number width the settings give a name.
NameComponentSettings outputNameSettings(OutputNameKind kind);

// What the caller finds of the document being output.
struct OutputNameSources {
    // The document's file name (its extension is left out of the name).
    std::string documentFileName;
    // The page range text; asked only when a component shows it.
    std::function<std::string()> pageRange;
};

// The facts a name shows: for output the run's state (the layout of
// G_DOCSTATUS, G_FILESEQUENCE, the name's counter of G_SERIALNUMBERS); for
// an example the table's placeholders, sequence 1 and the serial start the
// settings hold. The extension is the table's for the document (rename at
// print) or for the output type the settings hold (save to file).
NameFacts outputNameFacts(OutputNameKind kind, const NamingComponentTable& table, const OutputNameSources& sources,
                          bool isExample);

std::string outputName(OutputNameKind kind, const NamingComponentTable& table, const OutputNameSources& sources,
                       bool isExample);

// The names the custom slug shows, built only for the parts that show them
// (the renamed name while rename at print is on, the saved name while save
// to file is on).
SlugNames outputSlugNames(const NamingComponentTable& table, const OutputNameSources& sources, bool isExample);

}  // namespace engine
