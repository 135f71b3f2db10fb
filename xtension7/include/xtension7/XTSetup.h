#pragma once
// The XTension's host layer: activation, the hooks that hand out its dialog
// codes, setup (groups, other XTensions, resources, callbacks, settings) and
// the File-menu item and its command. The print-time callbacks and their
// switch are the shared ones (xtshared/), filled by XTCallbacks7.h.
//
// Every entry answers 0, or kXTCantLoad to make the host refuse the
// XTension. Everything runs on the host's main thread.

#include <cstdint>

#include "foundation/MacRoman.h"
#include "xdk/Activation.h"
#include "xdk/DialogGroups.h"
#include "xdk/FuncGroups.h"

namespace cocoa {
class Menu;
}

namespace xtension7 {

// From the activation record.
extern std::int16_t G_MYXTINDEX;
extern std::int16_t G_MYXTRESOURCENUMBER;

// Dialog callback codes the hooks obtained, in the order asked for.
extern xdk::CBCode g_cbcode_wap_about;
extern xdk::CBCode gXtprintlogcbcode;
extern xdk::CBCode gXtpreferenceswapcbcode;
extern xdk::CBCode gXtlotvaneinterfacewapcbcode;
extern xdk::CBCode myxmlproccbcode;

// The bundle's string table, its resource file and its interface file.
extern xdk::XTResRef G_ResSpecRef;
extern xdk::ResFileRef G_MYXTRESFILENUM;
extern xdk::NibRef G_MYNIB;

extern std::int16_t G_MYMENUITEMID;
extern cocoa::Menu* G_FILEMENU;

extern std::uint8_t G_CUSTOMBLEEDISPRESENT;
extern std::uint8_t G_DROPSHADOWXTPRESENT;

xdk::XTError XTActivate(xdk::ActivateRecord* record);
xdk::XTError xtaddxthooks_callback(void* hooksRecord);
xdk::XTError setup_callback(void* setupRecord);
xdk::XTError addmenuitems_callback(void* cbParam);
xdk::XTError handlecommand_callback(void* cbParam);

// Switches 681, 92, 653 and 810 off (setup; printing the user starts from
// the host is then left alone).
void InitializeGlobalSettings();

}  // namespace xtension7
