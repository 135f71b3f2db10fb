/*
 * Activation offers the probe's ID to the host and registers setup, which checks the interface
 * version, binds the function groups, reads one localized string and the interface language, then
 * registers the other callbacks. Those callbacks work through the group pointers that setup binds,
 * so they depend on it having run. Handlers change the host's records or note a value in the
 * shared State, then end in record, so State::calls holds their codes in the order the host called
 * them. Tests set the behaviour fields through state() before activation and read the rest
 * afterwards.
 */
#include "ProbeXTension.h"

#include "cocoa/Menu.h"
#include "xdk/CallbackRecords.h"
#include "xdk/Kit.h"

namespace probe {

namespace {

State gState;
const xdk::XTStringGroup* gStrings = nullptr;
const xdk::XTXRMGroup* gResources = nullptr;
const xdk::XTApplicationGroup* gApplication = nullptr;
const xdk::XTXMenuGroup* gMenus = nullptr;
const xdk::XTPrintGroup* gPrint = nullptr;

// Also registered directly for callbacks where the call itself is all a test needs. The cast
// relies on callback records starting with a CBHeader.
xdk::XTError record(void* param) {
    gState.calls.push_back(static_cast<xdk::CBHeader*>(param)->cbCode);
    return xdk::kNoErr;
}

xdk::XTError onLanguage(void* param) {
    gState.language = static_cast<xdk::LanguageCBRec*>(param)->languageID;
    return record(param);
}

// The menu registration is taken back here because it was made through QXPXTCallback and is held
// in State. The pointer is dropped even when the shared object is already gone.
xdk::XTError onDeactivate(void* param) {
    gState.deactivated = true;
    if (gState.addMenus && xdk::QXPXTCallback::shared()) xdk::QXPXTCallback::shared()->unregisterCallback(gState.addMenus);
    gState.addMenus.reset();
    return record(param);
}

// Three copies is a value a test can tell from a default of 1.
xdk::XTError onJobInfo(void* param) {
    gPrint->setCopies(static_cast<xdk::JobInfoCBRec*>(param)->job, 3);
    return record(param);
}

// No terminator is written: the length travels in nameLength, 9 for "Probe Job".
xdk::XTError onJobName(void* param) {
    auto* rec = static_cast<xdk::JobNameCBRec*>(param);
    const std::u16string name = u"Probe Job";
    std::copy(name.begin(), name.end(), rec->name);
    rec->nameLength = static_cast<std::uint16_t>(name.size());
    return record(param);
}

// Appends to the host's own string in place; the temporary tail was created here, so it is
// released here.
xdk::XTError onRegText(void* param) {
    auto* rec = static_cast<xdk::RegTextCBRec*>(param);
    xdk::HostStringRef tail = xdk::newHostString(*gStrings, " probe");
    gStrings->append(rec->text, tail);
    gStrings->release(tail);
    return record(param);
}

// Page entries are read at a stride of 8 bytes, with the wanted number at offset 4: page index 2
// reads at 2 * 8 + 4 = 20. If the read yields nothing, lastPageSequence keeps its earlier value.
xdk::XTError onPageInfo(void* param) {
    auto* rec = static_cast<xdk::PageInfoCBRec*>(param);
    if (auto seq = rec->pages->reader().u16(static_cast<std::size_t>(rec->pageIndex) * 8 + 4))
        gState.lastPageSequence = *seq;
    return record(param);
}

xdk::XTError setup(void* param) {
    const auto& rec = *static_cast<const xdk::SetupRecord*>(param);
    gState.versionCheck = rec.checkVersion(gState.kit);
    if (gState.versionCheck != xdk::kNoErr) return xdk::kXTCantLoad;
    // The chain stops at the first group that fails to bind, and setup then refuses before using a
    // group or registering a callback.
    gState.groupsBound = xdk::bindFuncGroup(rec, gState.xtension) == xdk::kNoErr &&
                         xdk::bindFuncGroup(rec, gStrings) == xdk::kNoErr &&
                         xdk::bindFuncGroup(rec, gResources) == xdk::kNoErr &&
                         xdk::bindFuncGroup(rec, gApplication) == xdk::kNoErr &&
                         xdk::bindFuncGroup(rec, gMenus) == xdk::kNoErr && xdk::bindFuncGroup(rec, gPrint) == xdk::kNoErr;
    if (!gState.groupsBound) return xdk::kXTCantLoad;

    xdk::HostStringRef id = xdk::newHostString(*gStrings, "com.example.probe");
    xdk::HostStringRef table = xdk::newHostString(*gStrings, "Master.strings");
    xdk::HostStringRef key = xdk::newHostString(*gStrings, "Greeting");
    xdk::XTResRef res = nullptr;
    // A failure in these steps leaves tableText empty but does not stop setup.
    if (gResources->openBundleResources(id, &res) == xdk::kNoErr && gResources->loadStringTable(res, table) == xdk::kNoErr) {
        xdk::HostStringRef text = nullptr;
        if (gResources->copyString(res, key, &text) == xdk::kNoErr) {
            gState.tableText = xdk::hostStringToUtf8(*gStrings, text);
            gStrings->release(text);
        }
    }
    // Closed outside the block above, since the resources may have opened even though loading the
    // table failed.
    if (res) gResources->closeResources(res);
    for (auto s : {id, table, key}) gStrings->release(s);

    gApplication->getInterfaceLanguage(&gState.language);

    namespace cb = xdk::cbcode;
    rec.registerCallback(cb::kDeactivate, onDeactivate, xdk::kCBSetupFlags, xdk::kPriorityNormal);
    rec.registerCallback(cb::kLanguage, onLanguage, xdk::kCBSetupFlags, xdk::kPriorityNormal);
    // Sized before the addresses of its elements are handed out; growing the vector afterwards
    // could move them.
    gState.ids.resize(4);
    rec.registerCallback(cb::kPrintJobInfo, onJobInfo, xdk::kCBActive, xdk::kPriorityNormal, &gState.ids[0]);
    rec.registerCallback(cb::kPrintJobName, onJobName, xdk::kCBActive, xdk::kPriorityNormal, &gState.ids[1]);
    rec.registerCallback(cb::kRegistrationText, onRegText, xdk::kCBActive, xdk::kPriorityNormal, &gState.ids[2]);
    rec.registerCallback(cb::kGlyphCollection, record, xdk::kCBActive, xdk::kPriorityNormal, &gState.ids[3]);
    // Registered before the page callback but with a later priority: the
    // host calls the page first.
    rec.registerCallback(cb::kSetPlate, record, xdk::kCBActive, xdk::kPriorityLate);
    rec.registerCallback(cb::kPageInfo, onPageInfo, xdk::kCBActive, xdk::kPriorityNormal);

    if (gState.addMenuItem) {
        gState.addMenus = xdk::QXPXTCallback::shared()->registerCallback(
            kProbeID, cb::kAddMenus, xdk::kCBSetupFlags, xdk::kPriorityNormal, [](void* param) {
                auto* bar = static_cast<xdk::MenuCBRec*>(param)->mainMenu;
                cocoa::Menu* utilities = bar->itemWithTag(2)->submenu();
                // One number serves as both the item's tag and its registration, which ties the
                // menu item to the probe.
                const std::int32_t number = gMenus->allocateMenuItemNumber();
                utilities->addItemWithTitle("Probe...")->setTag(number);
                gMenus->registerMenuItem(kProbeID, 0, 0, number);
                return record(param);
            });
    }
    // Answered last, so a test can have setup report an error after its callbacks are registered.
    return gState.setupAnswer;
}

}  // namespace

State& state() { return gState; }

// Clears State but not the file's group pointers, which stay as the last setup left them.
void resetState() { gState = State(); }

xdk::XTError XTActivateCallback(xdk::ActivateRecord* record) {
    // Refuses before touching the record, so no setup callback is registered.
    if (gState.refuseAtActivation) return xdk::kXTCantLoad;
    if (!record->acceptXTension(kProbeID, 0, xdk::kXTInterfaceGeneration, xdk::kXTKitConstant, 0))
        return xdk::kXTCantLoad;
    record->registerSetupCallback(setup, xdk::kCBSetupFlags, xdk::kPriorityNormal);
    record->setPriority(xdk::kPriorityNormal);
    return xdk::kNoErr;
}

}  // namespace probe
