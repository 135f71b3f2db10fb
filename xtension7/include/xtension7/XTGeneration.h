#pragma once
// What distinguishes the generation-7 XTension (QuarkXPress 9) from its
// generation-6 build (QuarkXPress 8), as data: the interface it asks for,
// its bundle, its interface file and its settings record. Each module is
// built with exactly one of them (XTGeneration7.cpp, XTGeneration6.cpp).

#include <cstdint>
#include <string_view>

#include "xdk/Types.h"
#include "xtension7/SettingsLayout.h"

namespace xtension7 {

struct MainDialogGeneration;

inline constexpr xdk::OSType kLotvaneXTID = xdk::fourCC("KVQT");

struct XTGeneration {
    std::uint32_t interfaceVersion;  // asked for at acceptance
    std::uint32_t setupKitVersion;   // the setup record is initialised for it
    std::string_view bundleIdentifier;
    std::string_view stringTable;    // "Master.strings"
    std::string_view resourceFile;   // the bundle's resources by type and id
    std::string_view interfaceFile;  // the nib, named without its extension
    const SettingsGeneration& (*settings)();
    std::string_view userGuide;  // a resource of the bundle; "" for none
    const MainDialogGeneration& (*mainDialog)();
    // Alerts of the existing-file rule: "ask" (the file name as parameter;
    // the first button replaces), and before a host document is replaced
    // under "replace" (0: such a document is replaced without asking).
    std::int32_t existingFileAlert = 0;
    std::int32_t replaceDocumentAlert = 0;
    bool beepsBeforeFileAlerts = false;
    // The preferences dialog has a button (item 8) that opens the about
    // box; without it the about box opens from the main dialog only.
    bool aboutBoxFromPreferences = true;
};

// The generation this module was built as.
const XTGeneration& currentXTGeneration();

}  // namespace xtension7
