/*
 * Brings the XTension up inside its host in stages. XTActivate has the interface accepted and
 * registers two callbacks; the hooks callback obtains the dialog codes, and setup_callback binds
 * the function groups, opens the resources, registers the callbacks and loads the settings. The
 * globals defined here are the state these stages share, so the dialog codes must be filled before
 * registerCallbacks reads them. After that the menu callbacks add the command and open the main
 * dialog when it is chosen. A process reset returns the globals to their starting values.
 */
#include "xtension7/XTSetup.h"

#include <memory>

#include "MyLibrariesQ8XT/XTDialogs.h"
#include "MyLibrariesQ8XT/XTItems.h"
#include "MyLibrariesQ8XT/XTStrings.h"
#include "foundation/ProcessReset.h"
#include "xdk/CallbackRecords.h"
#include "xdk/Kit.h"
#include "xtension7/CustomSlug7.h"
#include "xtension7/HostPreferencesFolder.h"
#include "xtension7/MainDialog7.h"
#include "xtension7/OutputStyles7.h"
#include "xtension7/PrefsFileName.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtension7/UserPrefs.h"
#include "xtension7/XTCallbacks7.h"
#include "xtension7/XTGeneration.h"
#include "xtshared/CallbackSwitch.h"
#include "xtshared/PrintTimeCallbacks.h"

namespace xtension7 {

std::int16_t G_MYXTINDEX = 0;
std::int16_t G_MYXTRESOURCENUMBER = 0;
// The five dialog codes are 0 until xtaddxthooks_callback has the host fill them in.
xdk::CBCode g_cbcode_wap_about = 0;
xdk::CBCode gXtprintlogcbcode = 0;
xdk::CBCode gXtpreferenceswapcbcode = 0;
xdk::CBCode gXtlotvaneinterfacewapcbcode = 0;
xdk::CBCode myxmlproccbcode = 0;
xdk::XTResRef G_ResSpecRef = nullptr;
xdk::ResFileRef G_MYXTRESFILENUM = nullptr;
xdk::NibRef G_MYNIB = nullptr;
std::int16_t G_MYMENUITEMID = 0;
cocoa::Menu* G_FILEMENU = nullptr;
std::uint8_t G_CUSTOMBLEEDISPRESENT = 0;
std::uint8_t G_DROPSHADOWXTPRESENT = 0;

namespace {

// Owned here, while the settings code holds a plain pointer to the same object; that pointer has
// to be withdrawn before the object is destroyed.
std::unique_ptr<HostPreferencesFolder> gPreferencesFolder;

// A host string for one call, made from the text's own length.
class TempString {
public:
    // Constructor and destructor both dereference gXTStringFG, so a TempString may exist only
    // while the function groups are set up.
    explicit TempString(std::string_view utf8) : ref_(xdk::newHostString(*gXTStringFG, utf8)) {}
    ~TempString() { gXTStringFG->release(ref_); }
    // A copy would release the same host string a second time.
    TempString(const TempString&) = delete;
    TempString& operator=(const TempString&) = delete;
    xdk::HostStringRef get() const { return ref_; }

private:
    xdk::HostStringRef ref_;
};

// Nothing is released when the host quits (this generation has no
// deactivate callback); what an earlier host of this process gave is
// released before a new setup takes its place.
void releaseEarlierResources() {
    // Withdraws the folder only if it is the one created here; a folder that other code has
    // installed stays in place.
    if (gPreferencesFolder && preferencesFolder() == gPreferencesFolder.get()) setPreferencesFolder(nullptr);
    gPreferencesFolder.reset();
    // The nib was loaded from the resource file, so it goes before that file is closed. Null
    // handles are passed over, which lets a setup that stopped halfway be released too.
    if (G_MYNIB != nullptr && gXTResourceFileFG != nullptr) gXTResourceFileFG->releaseNib(G_MYNIB);
    if (G_MYXTRESFILENUM != nullptr && gXTResourceFileFG != nullptr)
        gXTResourceFileFG->closeResourceFile(G_MYXTRESFILENUM);
    if (G_ResSpecRef != nullptr && gXTXRMFG != nullptr) gXTXRMFG->closeResources(G_ResSpecRef);
    // Cleared even where a group was missing, so a second call finds nothing left to release.
    G_MYNIB = nullptr;
    G_MYXTRESFILENUM = nullptr;
    G_ResSpecRef = nullptr;
}

// A fresh process: what setup opened is released, and every global is as
// before the first activation.
void resetHostLayer() {
    // Must come first, because the releases go through the function groups that resetFuncGroups
    // resets at the end.
    releaseEarlierResources();
    G_MYXTINDEX = 0;
    G_MYXTRESOURCENUMBER = 0;
    g_cbcode_wap_about = gXtprintlogcbcode = gXtpreferenceswapcbcode = gXtlotvaneinterfacewapcbcode = myxmlproccbcode =
        0;
    G_MYMENUITEMID = 0;
    G_FILEMENU = nullptr;
    G_CUSTOMBLEEDISPRESENT = 0;
    G_DROPSHADOWXTPRESENT = 0;
    G_PLATEBEINGPRINTED = foundation::Str255();
    G_PAGEBEINGPRINTED = 0;
    mylib::setXTStringGroup(nullptr);
    mylib::setXTDialogHost({});
    mylib::setXTItemHost({});
    resetFuncGroups();
}

void registerProcessReset() {
    // Being a function-local static, it registers once however often XTActivate is called.
    static const foundation::ProcessResetRegistration reset{"xtension7.host", foundation::ResetLayer::Product,
                                                            resetHostLayer};
}

// The bundle's resource file, its string table and its interface file.
bool loadResources() {
    const XTGeneration& gen = currentXTGeneration();
    TempString bundle(gen.bundleIdentifier);
    TempString resourceFile(gen.resourceFile);
    TempString table(gen.stringTable);
    TempString nib(gen.interfaceFile);
    // Later steps use what earlier ones opened: the string table needs G_ResSpecRef and the nib
    // needs G_MYXTRESFILENUM. A failure returns at once and leaves the handles already obtained in
    // their globals, where the next releaseEarlierResources finds them.
    if (gXTResourceFileFG->openResourceFile(bundle.get(), resourceFile.get(), &G_MYXTRESFILENUM) != xdk::kNoErr)
        return false;
    if (gXTXRMFG->openBundleResources(bundle.get(), &G_ResSpecRef) != xdk::kNoErr) return false;
    if (gXTXRMFG->loadStringTable(G_ResSpecRef, table.get()) != xdk::kNoErr) return false;
    return gXTResourceFileFG->loadNib(G_MYXTRESFILENUM, nib.get(), &G_MYNIB) == xdk::kNoErr;
}

void registerCallbacks(const xdk::SetupRecord& setup) {
    using Role = xdk::CallbackRole;
    constexpr xdk::CBFlags on = xdk::kCBActive;
    constexpr xdk::CBPriority normal = xdk::kPriorityNormal;
    xtshared::registerSwitchedCallback(setup, Role::printJobInfo, xtshared::JobInfoCallback);
    xtshared::registerSwitchedCallback(setup, Role::registrationText, xtshared::regtext_callback);
    xtshared::registerCallback(setup, Role::menuCommand, handlecommand_callback, on, normal);
    // Dialog procedures are registered under the codes from the hooks callback instead of a role,
    // so that callback must have run by now.
    setup.registerCallback(gXtprintlogcbcode, PrintLogWap, on, normal);
    xtshared::registerCallback(setup, Role::addMenus, addmenuitems_callback, on, normal);
    xtshared::registerSwitchedCallback(setup, Role::printJobName, xtshared::RenamePrintJob);
    xtshared::registerSwitchedCallback(setup, Role::glyphCollection, xtshared::GlyphCollectorCB);
    setup.registerCallback(gXtlotvaneinterfacewapcbcode, LotvaneInterface, on, normal);
    xtshared::registerCallback(setup, Role::pageInfo, xtshared::xt_print_pageinfo_callback, on, xdk::kPriorityLate);
    xtshared::registerCallback(setup, Role::setPlate, xtshared::setplate_callback, on, xdk::kPriorityLate);
    setup.registerCallback(gXtpreferenceswapcbcode, PreferencesInterface, on, normal);
    setup.registerCallback(myxmlproccbcode, DrawMultipleLineProc, on, normal);
    setup.registerCallback(g_cbcode_wap_about, AboutWap, on, normal);
}

}  // namespace

xdk::XTError XTActivate(xdk::ActivateRecord* record) {
    // Stands ahead of the null check, so the reset is registered even when the activation is
    // refused.
    registerProcessReset();
    if (record == nullptr) return xdk::kXTCantLoad;
    G_MYXTINDEX = record->xtIndex;
    G_MYXTRESOURCENUMBER = record->resNumber;
    const XTGeneration& gen = currentXTGeneration();
    // The interface version comes from the linked generation. A refusal ends the activation before
    // any callback is registered.
    if (!record->acceptXTension(kLotvaneXTID, 0, xdk::kXTInterfaceGeneration, gen.interfaceVersion, 0))
        return xdk::kXTCantLoad;
    record->setPriority(xdk::kPriorityNormal);
    if (record->registerSetupCallback(setup_callback, xdk::kCBActive, xdk::kPriorityNormal) != xdk::kNoErr ||
        record->registerHooksCallback(xtaddxthooks_callback, xdk::kCBActive, xdk::kPriorityNormal) != xdk::kNoErr)
        return xdk::kXTCantLoad;
    return xdk::kNoErr;
}

xdk::XTError xtaddxthooks_callback(void* hooksRecord) {
    const auto* hooks = static_cast<const xdk::HooksRecord*>(hooksRecord);
    if (hooks == nullptr) return xdk::kXTCantLoad;
    // Stops at the first code the host refuses; codes already given out keep their values.
    for (xdk::CBCode* code : {&g_cbcode_wap_about, &gXtprintlogcbcode, &gXtpreferenceswapcbcode,
                              &gXtlotvaneinterfacewapcbcode, &myxmlproccbcode})
        if (hooks->newDialogCode(code) != xdk::kNoErr) return xdk::kXTCantLoad;
    return xdk::kNoErr;
}

xdk::XTError setup_callback(void* setupRecord) {
    const auto* setup = static_cast<const xdk::SetupRecord*>(setupRecord);
    if (setup == nullptr) return xdk::kXTCantLoad;
    const XTGeneration& gen = currentXTGeneration();
    // 1-3: the kit, the host's groups, the required XTensions and the
    // data-exchange group.
    if (setup->initKit(gen.setupKitVersion, xdk::kXTSetupKitRecordSize, xdk::kXTSetupKitLevel) != xdk::kNoErr)
        return xdk::kXTCantLoad;
    // Looked up before any resource is opened, so an interface without known codes refuses the
    // load with nothing new to release.
    const xdk::InterfaceCallbackCodes* codes = xdk::callbackCodesOfInterface(gen.interfaceVersion);
    if (codes == nullptr) return xdk::kXTCantLoad;
    if (!SetupFuncGroups(*setup) || !SetupRequiredXTensions(*setup)) return xdk::kXTCantLoad;
    // Has to follow SetupFuncGroups, since the releases need the groups, and to precede
    // loadResources, which would overwrite the old handles and lose them.
    releaseEarlierResources();
    // 4: resources.
    if (!loadResources()) return xdk::kXTCantLoad;
    // 5: callbacks and dialog procedures.
    xtshared::useCallbackCodes(*codes);
    xtshared::usePrintTimeHandlers(&printTimeHandlers());
    installCustomSlugExample();
    registerCallbacks(*setup);
    // 6: the optional XTensions.
    SetupOptionalXTensions(*setup);
    // The helper library works through the same groups and resource file.
    mylib::setXTStringGroup(gXTStringFG);
    // Passes on G_MYXTRESFILENUM, so it has to come after loadResources has set it.
    mylib::setXTDialogHost({gXTDialogFG, gXTDialogControlFG, gXTListControlFG, gXTResourceFileFG, gXTAlertFG,
                            gXTXTensionFG, G_MYXTRESFILENUM, gXTMetalistFG});
    // The flag becomes a bool at this point, so a later change to the global does not reach the
    // library.
    mylib::setXTItemHost({gXTBoxFG, G_DROPSHADOWXTPRESENT != 0});
    // 7: the settings (the file's name is entry 1 of string list 22500),
    // then the print-time callbacks off.
    setPreferencesFileName(preferencesFileNameFromStringList());
    gPreferencesFolder = std::make_unique<HostPreferencesFolder>(*gXTStringFG, *gXTPrefsFileFG, *gXTErrorFG);
    setPreferencesFolder(gPreferencesFolder.get());
    // File name, folder and settings generation must all be in place before LoadUserPreferences,
    // which takes no arguments and relies on what was set here.
    useSettingsGeneration(gen.settings());
    LoadUserPreferences();
    InitializeGlobalSettings();
    return xdk::kNoErr;
}

xdk::XTError addmenuitems_callback(void* cbParam) {
    const auto* rec = static_cast<const xdk::MenuCBRec*>(cbParam);
    if (rec == nullptr || rec->fileMenu == nullptr) return xdk::kNoErr;
    G_FILEMENU = rec->fileMenu;
    // An item without a title goes in ahead of the command. Its number is not kept, so
    // handlecommand_callback ignores it.
    gXTXMenuFG->appendMenuItem(G_FILEMENU, gXTXMenuFG->allocateMenuItemNumber(), nullptr);
    G_MYMENUITEMID = static_cast<std::int16_t>(gXTXMenuFG->allocateMenuItemNumber());
    TempString title("Corvel Lotvane...");
    gXTXMenuFG->appendMenuItem(G_FILEMENU, G_MYMENUITEMID, title.get());
    return xdk::kNoErr;
}

xdk::XTError handlecommand_callback(void* cbParam) {
    const auto* rec = static_cast<const xdk::MenuCommandCBRec*>(cbParam);
    // Commands of other menu items pass through with kNoErr. The dialog's result is received but
    // not looked at.
    if (rec != nullptr && rec->itemNumber == G_MYMENUITEMID && gXTDialogFG != nullptr) {
        std::int32_t result = 0;
        gXTDialogFG->runModal(gXtlotvaneinterfacewapcbcode, &result);
    }
    return xdk::kNoErr;
}

void InitializeGlobalSettings() { xtshared::switchPrintTimeCallbacksOff(); }

}  // namespace xtension7
