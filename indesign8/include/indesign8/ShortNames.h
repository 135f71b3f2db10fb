#pragma once
// The three-component names of the generation-6 and generation-5
// applications: the save-to-file name of an output file and the
// rename-at-print name of a duplicate document. Each component is chosen by
// its type in the generation's own numbering (data, NameStyle); the
// extension follows; a name longer than 63 characters loses characters from
// the end of component 1 first, then 2, then 3, none below 18 (the engine's
// composeCutJoin with this cut order); the joined name is at most 255
// characters and "Untitled" when empty. Mac Roman text.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/NameComposer.h"
#include "indesign8/FileNames.h"

namespace indesign8 {

// What sets one generation's names apart.
struct NameStyle {
    // Component numbering, padded kinds and the save-to-file extensions.
    engine::NamingComponentTable components;
    // The sequence and serial numbers' width when the generation has no
    // number-width settings (0: the settings' width is used).
    long fixedNumberWidth = 0;
    // Whether the builders have a sample mode ("[Document]" for the name).
    bool samples = false;
};

// Generation 6: 3 document, 5 sequence, 6 page range, 7 serial number k,
// 9 user name, 11 custom text k; numbers padded to the block's width.
const NameStyle& generation6NameStyle();
// Generation 5: 1 document, 3 sequence, 4 page range, 5 serial number k,
// 7 custom text k; numbers always at least 3 digits; no user name, no
// sample mode.
const NameStyle& generation5NameStyle();

// One block's settings as the record holds them.
struct ShortNameSettings {
    std::array<long, 3> componentTypes{};
    std::array<std::string, 3> customTexts;
    long numberWidth = 0;
    std::string extension;
};

// A name block's settings as the record holds them: the save-to-file
// block (extension by output type) or the rename-at-print block (".indd"
// when the record's flag asks for it). A record without number-width
// fields gives width 0.
enum class ShortNameBlock { saveToFile, renameAtPrint };
ShortNameSettings shortNameSettings(const UserPrefsRecord& record, const NameStyle& style, ShortNameBlock block);

// The name; arguments.serials[3] is not used, forSample only where the
// style has samples.
std::string buildShortName(const NameStyle& style, const ShortNameSettings& settings, const NameArguments& arguments);

}  // namespace indesign8
