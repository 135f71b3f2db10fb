/*
 * Gathers what the name composer needs for the two kinds of output name, the one given at print
 * and the one for saving to a file. The kind picks a key prefix, the prefixed keys pick the
 * settings, and the document status, run counters and caller's sources supply the facts. Settings
 * are read afresh for each name, so a change shows in the next one. The counters are only read
 * here, so composing a name doesn't advance them.
 */
#include "engine/core/OutputNames.h"

#include <algorithm>
#include <array>

#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/RunCounters.h"
#include "foundation/SystemNames.h"

namespace engine {

// Returns a reference to a string that lives as long as the process, so callers may keep it. A
// kind other than renameAtPrint is treated as saveToFile, as in the other functions here that
// choose by kind.
const std::string& outputNameKeyPrefix(OutputNameKind kind) {
    static const std::string rename = "rename";
    static const std::string save = "save";
    return kind == OutputNameKind::renameAtPrint ? rename : save;
}

const std::string& outputNameSwitchKey(OutputNameKind kind) {
    static const std::string rename = "activateRenameAtPrint";
    static const std::string save = "activateSaveToFile";
    return kind == OutputNameKind::renameAtPrint ? rename : save;
}

namespace {

// The settings keys of a name, spelled once: a name is composed for every
// output of a run.
struct NameSettingKeys {
    // Slot 0 holds the key numbered 1, and so on; the same slot is the component's position in the
    // composed name.
    std::array<std::string, kNamingComponentCount> fileTypes;
    std::array<std::string, kNamingComponentCount> customStrings;
    std::string leadingZeros;
    std::string serialNumberStart;
    std::string outputType;
};

NameSettingKeys keysWithPrefix(const std::string& prefix) {
    NameSettingKeys keys;
    for (int i = 0; i < kNamingComponentCount; ++i) {
        // Stored keys count from 1 while positions count from 0: for the prefix "save", position 0
        // reads "saveFileType1" and "saveCustomString1". Changing either spelling would lose touch
        // with settings already stored.
        const std::string n = std::to_string(i + 1);
        const auto at = static_cast<std::size_t>(i);
        keys.fileTypes[at] = prefix + "FileType" + n;
        keys.customStrings[at] = prefix + "CustomString" + n;
    }
    keys.leadingZeros = prefix + "LeadingZeros";
    keys.serialNumberStart = prefix + "SerialNumberStart";
    keys.outputType = prefix + "OutputType";
    return keys;
}

const NameSettingKeys& nameSettingKeys(OutputNameKind kind) {
    // Both sets are built on the first call, whichever kind is asked for; later calls only choose
    // between them.
    static const NameSettingKeys rename = keysWithPrefix(outputNameKeyPrefix(OutputNameKind::renameAtPrint));
    static const NameSettingKeys save = keysWithPrefix(outputNameKeyPrefix(OutputNameKind::saveToFile));
    return kind == OutputNameKind::renameAtPrint ? rename : save;
}

// The facts of a name; the user's name is looked up only when `withUserName`.
NameFacts factsOfName(OutputNameKind kind, const NamingComponentTable& table, const OutputNameSources& sources,
                      bool isExample, bool withUserName) {
    const NameSettingKeys& keys = nameSettingKeys(kind);
    NameFacts facts;
    // An example takes its document name from the table and uses a fixed layout name and sequence
    // number, so it doesn't depend on an open document or a run in progress.
    facts.documentName = isExample ? table.projectSample : projectNameWithoutExtension(sources.documentFileName);
    facts.layoutName = isExample ? "[Layout]" : G_DOCSTATUS.layoutName;
    facts.fileSequence = isExample ? 1 : G_FILESEQUENCE;
    // Handed on uncalled; the composer calls it only if the name has a page range component.
    facts.pageRange = sources.pageRange;
    // The example shows where the next run starts, not the counter.
    const std::int64_t serial = isExample ? GlobalsAccess::intGlobal(keys.serialNumberStart)
                                          : (kind == OutputNameKind::renameAtPrint ? G_SERIALNUMBERS.renameAtPrint
                                                                                   : G_SERIALNUMBERS.saveToFile);
    // The composer looks up the serial number by component position, so each position gets the
    // same value and the number reads alike wherever it stands.
    facts.serialNumbers.fill(serial);
    if (withUserName) facts.userName = foundation::userName();
    // A renamed print takes the table's document extension; a saved file takes the one for its
    // output type setting, which is empty if the table has no such type.
    facts.extension = kind == OutputNameKind::renameAtPrint
                          ? table.documentExtension
                          : table.outputTypeExtension(static_cast<long>(GlobalsAccess::intGlobal(keys.outputType)));
    return facts;
}

}  // namespace

NameComponentSettings outputNameSettings(OutputNameKind kind) {
    const NameSettingKeys& keys = nameSettingKeys(kind);
    NameComponentSettings settings;
    for (std::size_t at = 0; at < settings.components.size(); ++at) {
        settings.components[at] = static_cast<long>(GlobalsAccess::intGlobal(keys.fileTypes[at]));
        settings.customTexts[at] = GlobalsAccess::globalValue(keys.customStrings[at]).stringValue();
    }
    settings.numberWidth = static_cast<long>(GlobalsAccess::intGlobal(keys.leadingZeros));
    return settings;
}

// The components that will be used aren't known here, so the user's name is always looked up.
NameFacts outputNameFacts(OutputNameKind kind, const NamingComponentTable& table, const OutputNameSources& sources,
                          bool isExample) {
    return factsOfName(kind, table, sources, isExample, true);
}

std::string outputName(OutputNameKind kind, const NamingComponentTable& table, const OutputNameSources& sources,
                       bool isExample) {
    // Read before the facts, because the chosen components decide whether the user's name is
    // needed. The test below uses the same kindOf as the composer, so the two agree even on an
    // index the table doesn't list.
    const NameComponentSettings settings = outputNameSettings(kind);
    const bool showsUserName = std::any_of(settings.components.begin(), settings.components.end(), [&](long component) {
        return table.kindOf(component) == NamingComponentKind::userName;
    });
    return composeName(table, settings, factsOfName(kind, table, sources, isExample, showsUserName));
}

// A name is composed only when both its slug setting and the switch of its feature are on. With
// "slugSaveToFileName" on but "activateSaveToFile" off, the saved name stays as SlugNames
// initialises it. The two names are decided independently.
SlugNames outputSlugNames(const NamingComponentTable& table, const OutputNameSources& sources, bool isExample) {
    const GlobalsAccess globals;
    SlugNames names;
    if (globals.boolGlobal("slugRenamedName") && globals.boolGlobal(outputNameSwitchKey(OutputNameKind::renameAtPrint)))
        names.renamed = outputName(OutputNameKind::renameAtPrint, table, sources, isExample);
    if (globals.boolGlobal("slugSaveToFileName") && globals.boolGlobal(outputNameSwitchKey(OutputNameKind::saveToFile)))
        names.saved = outputName(OutputNameKind::saveToFile, table, sources, isExample);
    return names;
}

}  // namespace engine
