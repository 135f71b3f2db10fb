#include "xtension9/MainXT.h"

#include "engine/panels/EngineProfiles.h"
#include "engine/panels/InterfaceClasses.h"
#include "engine/panels/LotvaneWindow.h"
#include "xdk/CallbackRecords.h"
#include "xdk/Kit.h"
#include "xtension9/Generation.h"
#include "xtension9/LotvaneMenu.h"
#include "xtension9/PreflightHostXT.h"
#include "xtension9/SetupFuncGroups.h"
#include "xtshared/CallbackSwitch.h"
#include "xtshared/OutputPrintTimeHandlers.h"
#include "xtshared/XTOutputHost.h"

namespace xtension9 {

MainXT* MainXT::sInstance = nullptr;
std::unique_ptr<MainXT> xtInit;

namespace {

bool askAcceptance(const xdk::ActivateRecord& activation) {
    return activation.acceptXTension(kLotvaneXTID, 0, xdk::kXTInterfaceGeneration, xdk::kXTKitConstant, 0);
}

// The host string table "Master.strings" of this bundle. Whether the table
// loads is not examined: the XTension works without it.
xdk::XTResRef loadStringTable() {
    if (gXTStringFG == nullptr || gXTXRMFG == nullptr) return nullptr;
    const GenerationTraits& gen = currentGeneration();
    xdk::HostStringRef bundleID = xdk::newHostString(*gXTStringFG, gen.bundleIdentifier);
    xdk::HostStringRef tableName = xdk::newHostString(*gXTStringFG, gen.stringTable);
    xdk::XTResRef resources = nullptr;
    if (gXTXRMFG->openBundleResources(bundleID, &resources) == xdk::kNoErr)
        gXTXRMFG->loadStringTable(resources, tableName);
    gXTStringFG->release(bundleID);
    gXTStringFG->release(tableName);
    return resources;
}

}  // namespace

MainXT::MainXT(xdk::ActivateRecord* activation) {
    // There is never a second instance.
    sInstance = this;
    if (activation == nullptr || !askAcceptance(*activation)) return;
    initOK_ = 1;
    activation->registerSetupCallback(&MainXT::SetupCB, xdk::kCBSetupFlags, xdk::kPriorityNormal);
    activation->setPriority(xdk::kPriorityNormal);
}

MainXT::~MainXT() {
    ReleasePreflightHost();
    xtshared::unregisterOutputHost();
    // Nothing of the engine's window may outlive the module that made it.
    engine::LotvaneWindow::resetSharedInstance();
    engine::unregisterEngineInterfaceClasses();
    if (stringResource_ != nullptr && gXTXRMFG != nullptr) gXTXRMFG->closeResources(stringResource_);
    stringResource_ = nullptr;
    menu_.reset();
    if (sInstance == this) sInstance = nullptr;
}

xdk::XTError MainXT::SetupCB(void* setupRecord) {
    if (sInstance == nullptr || setupRecord == nullptr) return xdk::kXTCantLoad;
    const xdk::XTError answer = sInstance->ISetupCB(*static_cast<const xdk::SetupRecord*>(setupRecord));
    if (answer != xdk::kNoErr) {
        // The host unloads a refusing XTension without deactivating it, so
        // the instance goes now rather than being left behind.
        xtInit.reset();
    }
    return answer;
}

xdk::XTError MainXT::ISetupCB(const xdk::SetupRecord& setup) {
    // 1-3: the interface version, the host's groups, the other XTensions.
    if (setup.checkVersion(currentGeneration().kitVersion) != xdk::kNoErr) return xdk::kXTCantLoad;
    if (!SetupFuncGroups(setup)) return xdk::kXTCantLoad;
    if (!SetupOtherXTensionGroups(setup)) return xdk::kXTCantLoad;
    SetupPreflightHost();
    xtshared::registerOutputHost();
    xtshared::useCallbackCodes(*xdk::callbackCodesOfInterface(xdk::kXTKitConstant));
    xtshared::usePrintTimeHandlers(&xtshared::outputPrintTimeHandlers());

    // 4: the string table.
    stringResource_ = loadStringTable();

    // 5: the callbacks.
    using Role = xdk::CallbackRole;
    xtshared::registerCallback(setup, Role::deactivate, DeactivateCB, xdk::kCBSetupFlags, xdk::kPriorityNormal);
    xtshared::registerCallback(setup, Role::language, &MainXT::SetLanguageCB, xdk::kCBSetupFlags, xdk::kPriorityNormal);
    // The print-time callbacks keep their ids, to be switched while the
    // engine outputs.
    xtshared::registerSwitchedCallback(setup, Role::registrationText, xtshared::regtext_callback);
    xtshared::registerSwitchedCallback(setup, Role::printJobInfo, xtshared::JobInfoCallback);
    xtshared::registerSwitchedCallback(setup, Role::printJobName, xtshared::RenamePrintJob);
    xtshared::registerSwitchedCallback(setup, Role::glyphCollection, xtshared::GlyphCollectorCB);
    xtshared::registerCallback(setup, Role::pageInfo, xtshared::xt_print_pageinfo_callback, xdk::kCBActive,
                               xdk::kPriorityLate);
    xtshared::registerCallback(setup, Role::setPlate, xtshared::setplate_callback, xdk::kCBActive, xdk::kPriorityLate);

    // 6: the interface language.
    std::uint16_t language = 0;
    if (gXTApplicationFG->getInterfaceLanguage(&language) == xdk::kNoErr) SetLanguageID(language);

    // 7: the menu object. The engine first takes every profile of this
    // build (settings domain, window, panels, run, slug, user guide).
    engine::installEngineProfiles(currentGeneration().engineProfiles());
    menu_ = std::make_unique<LotvaneMenu>();

    // 8: the print-time callbacks stay off until the engine outputs a layout.
    xtshared::switchPrintTimeCallbacksOff();
    return xdk::kNoErr;
}

xdk::XTError MainXT::SetLanguageCB(void* cbParam) {
    const auto* rec = static_cast<const xdk::LanguageCBRec*>(cbParam);
    if (rec != nullptr && sInstance != nullptr) sInstance->SetLanguageID(rec->languageID);
    return xdk::kNoErr;
}

xdk::XTError DeactivateCB(void*) {
    xtInit.reset();
    return xdk::kNoErr;
}

}  // namespace xtension9
