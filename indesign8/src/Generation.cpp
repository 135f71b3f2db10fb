/*
 * Keeps one pointer to the generation in force, generation 8 until another is set, and builds that
 * generation's description on first use. Other code asks activeGeneration() at each call for
 * names, limits and functions, so a switch takes effect at once. Switching also rebuilds the
 * settings record, because its size and offsets come from the generation's table. Document lists
 * reach callers through a DocumentSource, here one that reads the engine's global file list.
 */
#include "indesign8/Generation.h"

#include "engine/core/LotvaneGlobals.h"
#include "foundation/MacRoman.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "indesign8/CGlobals.h"
#include "indesign8/PrefsFile.h"
#include "indesign8/UserPrefsLayout.h"

namespace indesign8 {
namespace {

// The settings store's list: entries with a "filePath" key; the destination
// in the dictionary.
class SettingsStoreDocuments final : public DocumentSource {
public:
    std::int32_t count() const override { return static_cast<std::int32_t>(engine::LotvaneGlobals::fileList().size()); }
    // Gives nullopt for an index outside the list, an entry without "filePath" and a value that is
    // not a string, so callers need only one test.
    std::optional<std::string> posixPath(std::int32_t index) const override {
        const auto& list = engine::LotvaneGlobals::fileList();
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return std::nullopt;
        const foundation::Value* path = list[static_cast<std::size_t>(index)].find("filePath");
        if (path == nullptr || !path->isString()) return std::nullopt;
        return path->stringValue();
    }
    bool destinationChosen() const override { return engine::GlobalsAccess::boolGlobal("destFolderSpecified"); }
    std::string destinationPosixPath() const override { return engine::GlobalsAccess::stringGlobal("destFolderPath"); }
};

const Generation& initialGeneration() { return generation8(); }

struct State {
    const Generation* generation = &initialGeneration();
};

State& state() {
    // The reset is registered by the first call of state(). Its lambda calls state() again only
    // when it runs, by which time s exists.
    static State s;
    // Before the record's own reset, which sizes the record by the
    // generation in force.
    static const foundation::ProcessResetRegistration reset{"indesign8.generation", foundation::ResetLayer::Product - 1,
                                                            [] { state() = State{}; }};
    return s;
}

}  // namespace

DocumentSource::~DocumentSource() = default;

// For "/Jobs/Book.indd" the result is made from "Book.indd"; a missing path ends as nullopt before
// any conversion.
std::optional<std::string> DocumentSource::macRomanName(std::int32_t index) const {
    const auto path = posixPath(index);
    if (!path) return std::nullopt;
    return foundation::macRomanFromUtf8(foundation::lastPathComponent(*path));
}

const DocumentSource& settingsStoreDocuments() {
    static const SettingsStoreDocuments documents;
    return documents;
}

// The object is static because State keeps its address. Members not assigned here keep the
// defaults of Generation.
const Generation& generation8() {
    static const Generation g = [] {
        Generation g;
        g.number = 8;
        g.bundleName = "Lotvane8ID";
        g.bundleIdentifier = "com.corvelsoftware.Lotvane8ID";
        g.windowClassName = "Lotvane8IDWindow";
        g.userGuideResource = "Lotvane8UserGuide.pdf";
        g.temporaryFolderBaseName = "CorvelLotvaneID800";
        g.settingsFileName = "Corvel Lotvane 8.0 for ID Prefs";
        g.settingsTable = generation8SettingsTable;
        g.minimumCheckedWidth = 1190;
        g.minimumCheckedHeight = 776;
        // Zero makes PrefsFile.cpp leave loading and saving of the file list to the engine's
        // globals.
        g.listCountLimit = 0;
        g.texts = {"Not Specified", "[None]", ""};
        g.playsFinishedSound = true;
        g.storeDocumentInfoSelector = "StoreDocumentInfo:hasCurrentDoc:withDocumentHFSPath:";
        g.documents = settingsStoreDocuments;
        g.preferencesDictionary = generation8PreferencesDictionary;
        return g;
    }();
    return g;
}

const Generation& activeGeneration() { return *state().generation; }

// Only the address is stored, so the generation must outlive its use. The record in memory is
// replaced, and values not yet saved are lost.
void setActiveGeneration(const Generation& generation) {
    state().generation = &generation;
    G_USERPREFS() = UserPrefsRecord(generation.settingsTable());
}

}  // namespace indesign8
