/*
 * Serves the scripts' reads and writes by identifier from one process-wide State. An accessor
 * first handles those of its identifiers that reach something other than the record, then looks
 * the rest up in the field table of the generation in force, and goes on only when the field's
 * reach and kind both fit the call. The index stored through integer 15 selects the document that
 * texts 16 and 17 describe, so it has to be set before they are read.
 */
#include "indesign8/CGlobals.h"

#include <optional>

#include "MyLibrariesQ8/PathSlots.h"
#include "MyLibrariesQ8/SystemHelpers.h"
#include "foundation/Path.h"
#include "foundation/ProcessReset.h"
#include "indesign8/Generation.h"

namespace indesign8 {
namespace {

// Identifiers that reach something other than a record field.
constexpr int kDestFolderSpecifiedId = 0;
constexpr int kFileListCountId = 14;
constexpr int kFileBeingProcessedId = 15;
constexpr int kSourceFileNameId = 16;
constexpr int kSourceHfsPathId = 17;
constexpr int kDuplicateDocumentPathId = 26;
constexpr int kUserNameId = 52;

struct State {
    UserPrefsRecord record;
    std::int32_t fileBeingProcessed = 0;
};

// The record is built on the first call and takes its size from the generation in force at that
// moment. A reset assigns a fresh State to the same object, so references to the record stay
// valid, but spans into its bytes do not.
State& state() {
    static State s;
    static const foundation::ProcessResetRegistration reset{"indesign8.cglobals", foundation::ResetLayer::Product,
                                                            [] { state() = State{}; }};
    return s;
}

// A null field answers false, so the result of a lookup can be passed in untested.
bool gets(const SettingField* f) {
    return f && (f->reach == ScriptReach::getAndSet || f->reach == ScriptReach::getOnly);
}
bool sets(const SettingField* f) {
    return f && (f->reach == ScriptReach::getAndSet || f->reach == ScriptReach::setOnly);
}
// Dereferences without a null test; callers put gets() or sets() before it in the condition.
bool isNumber(const SettingField* f) { return f->kind == SettingKind::integer || f->kind == SettingKind::shortInteger; }

// Callers convert to Mac Roman first, where a character is one byte, so the cut cannot split one.
std::string capped(std::string text) {
    if (text.size() > kCGlobalTextCapacity) text.resize(kCGlobalTextCapacity);
    return text;
}

const DocumentSource& documents() { return activeGeneration().documents(); }

}  // namespace

UserPrefsRecord& G_USERPREFS() { return state().record; }
std::int32_t G_FILEBEINGPROCESSED_INDEX() { return state().fileBeingProcessed; }

std::int32_t GetIntValueFromCGlobal(int id) {
    if (id == kFileListCountId) return documents().count();
    const SettingField* f = userPrefsField(id);
    return gets(f) && isNumber(f) ? state().record.number(*f) : 0;
}

void SetIntValueToCGlobal(int id, std::int32_t value) {
    if (id == kFileBeingProcessedId) {
        // Stored without a range check: with an index outside the list, posixPath() later gives
        // nothing and text 17 reads as empty.
        state().fileBeingProcessed = value;
        return;
    }
    const SettingField* f = userPrefsField(id);
    if (sets(f) && isNumber(f)) state().record.setNumber(*f, value);
}

bool GetBoolValueFromCGlobal(int id) {
    if (id == kDestFolderSpecifiedId) return documents().destinationChosen();
    const SettingField* f = userPrefsField(id);
    return gets(f) && f->kind == SettingKind::flag && state().record.number(*f) != 0;
}

void SetBoolValueToCGlobal(int id, bool value) {
    const SettingField* f = userPrefsField(id);
    if (sets(f) && f->kind == SettingKind::flag) state().record.setNumber(*f, value ? 1 : 0);
}

std::string GetStringValueFromCGlobal(int id) {
    switch (id) {
        case kSourceFileNameId: return capped(documents().macRomanName(state().fileBeingProcessed).value_or(""));
        case kSourceHfsPathId: {
            // Either step can fail, a missing entry or a path with no HFS form, and both end in an
            // empty text.
            auto path = documents().posixPath(state().fileBeingProcessed);
            auto hfs = path ? foundation::hfsPathFromPosixPath(*path) : std::nullopt;
            return hfs ? capped(foundation::macRomanFromUtf8(*hfs)) : "";
        }
        // The slot holds the file system's UTF-8; texts of the record are Mac Roman.
        case kDuplicateDocumentPathId:
            return capped(foundation::macRomanFromUtf8(mylib::pathSlot(mylib::kDupDocumentFullPathSlot)));
        case kUserNameId: {
            foundation::Str255 name;
            mylib::GetUserNameShortString(name);
            return name.macRoman();
        }
        default: break;
    }
    const SettingField* f = userPrefsField(id);
    return gets(f) && f->kind == SettingKind::text ? state().record.text(*f) : "";
}

void SetStringValueToCGlobal(int id, std::string_view macRoman) {
    const SettingField* f = userPrefsField(id);
    if (!sets(f) || f->kind != SettingKind::text) return;
    state().record.setText(*f, macRoman.substr(0, kShortTextMaxLength));
}

}  // namespace indesign8
