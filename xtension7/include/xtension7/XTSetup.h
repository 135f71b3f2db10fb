#pragma once
// The XTension's host layer: activation, the hooks that hand out its dialog
// codes, setup (groups, other XTensions, resources, callbacks, settings),
// the File-menu item and its command, the set-plate callback, and the switch
// of the four print-time callbacks.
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

// Ids of the print-time callbacks, kept to switch them.
extern xdk::CBRegID gJobInfoCbrID;
extern xdk::CBRegID gRegTextCbrID;
extern xdk::CBRegID gPrintJobNameCbrID;
extern xdk::CBRegID gGhyphCollectionCbrID;

// The bundle's string table, its resource file and its interface file.
extern xdk::XTResRef G_ResSpecRef;
extern xdk::ResFileRef G_MYXTRESFILENUM;
extern xdk::NibRef G_MYNIB;

extern std::int16_t G_MYMENUITEMID;
extern cocoa::Menu* G_FILEMENU;

extern std::uint8_t G_CUSTOMBLEEDISPRESENT;
extern std::uint8_t G_DROPSHADOWXTPRESENT;

// The plate being printed, for the slug.
extern foundation::Str255 G_PLATEBEINGPRINTED;

xdk::XTError XTActivate(xdk::ActivateRecord* record);
xdk::XTError xtaddxthooks_callback(void* hooksRecord);
xdk::XTError setup_callback(void* setupRecord);
xdk::XTError addmenuitems_callback(void* cbParam);
xdk::XTError handlecommand_callback(void* cbParam);
xdk::XTError setplate_callback(void* cbParam);

// Switches 681, 92, 653 and 810 off (setup; printing the user starts from
// the host is then left alone).
void InitializeGlobalSettings();
// Switch one of 681, 92, 653, 810 on (flags 7) or off (0), priority 200,
// by its kept id; other codes are ignored.
void TurnCBCode_ON(xdk::CBCode code);
void TurnCBCode_OFF(xdk::CBCode code);

}  // namespace xtension7
