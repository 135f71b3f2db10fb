#include "engine/core/OutputNames.h"

#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/RunCounters.h"
#include "foundation/SystemNames.h"

namespace engine {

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

NameComponentSettings outputNameSettings(OutputNameKind kind) {
    const GlobalsAccess globals;
    const std::string& prefix = outputNameKeyPrefix(kind);
    NameComponentSettings settings;
    for (int i = 0; i < kNamingComponentCount; ++i) {
        const std::string n = std::to_string(i + 1);
        const auto at = static_cast<std::size_t>(i);
        settings.components[at] = static_cast<long>(globals.intGlobal(prefix + "FileType" + n));
        settings.customTexts[at] = globals.getGlobal(prefix + "CustomString" + n).stringValue();
    }
    settings.numberWidth = static_cast<long>(globals.intGlobal(prefix + "LeadingZeros"));
    return settings;
}

NameFacts outputNameFacts(OutputNameKind kind, const NamingComponentTable& table, const OutputNameSources& sources,
                          bool isExample) {
    const GlobalsAccess globals;
    const std::string& prefix = outputNameKeyPrefix(kind);
    NameFacts facts;
    facts.documentName = isExample ? table.projectSample : projectNameWithoutExtension(sources.documentFileName);
    facts.layoutName = isExample ? "[Layout]" : G_DOCSTATUS.layoutName;
    facts.fileSequence = isExample ? 1 : G_FILESEQUENCE;
    facts.pageRange = sources.pageRange;
    // The example shows where the next run starts, not the counter.
    const std::int64_t serial = isExample ? globals.getGlobal(prefix + "SerialNumberStart").integerValue()
                                          : (kind == OutputNameKind::renameAtPrint ? G_SERIALNUMBERS.renameAtPrint
                                                                                   : G_SERIALNUMBERS.saveToFile);
    facts.serialNumbers.fill(serial);
    facts.userName = foundation::userName();
    facts.extension = kind == OutputNameKind::renameAtPrint
                          ? table.documentExtension
                          : table.outputTypeExtension(static_cast<long>(globals.intGlobal(prefix + "OutputType")));
    return facts;
}

std::string outputName(OutputNameKind kind, const NamingComponentTable& table, const OutputNameSources& sources,
                       bool isExample) {
    return composeName(table, outputNameSettings(kind), outputNameFacts(kind, table, sources, isExample));
}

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
