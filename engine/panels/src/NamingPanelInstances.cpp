/*
 * Keeps one shared panel object for each of the two naming panels, created at the first request
 * and dropped by a process reset. The interface loader gets its object through the same
 * sharedPointer call as the rest of the program, so the outlets are connected on the very instance
 * that other code uses. After a reset the next request creates a new panel.
 */
#include "cocoa/InterfaceLoader.h"
#include "engine/panels/LotvaneRenameAtPrint.h"
#include "engine/panels/LotvaneSaveToFile.h"
#include "foundation/ProcessReset.h"

namespace engine {

namespace {

std::shared_ptr<LotvaneRenameAtPrint>& renameSlot() {
    static std::shared_ptr<LotvaneRenameAtPrint> instance;
    // Registered once, together with the first use of the slot, so a panel that was never asked
    // for needs no reset.
    static const foundation::ProcessResetRegistration reset{"engine.renameatprint", foundation::ResetLayer::Product + 1,
                                                            [] { LotvaneRenameAtPrint::resetSharedInstance(); }};
    return instance;
}

std::shared_ptr<LotvaneSaveToFile>& saveSlot() {
    static std::shared_ptr<LotvaneSaveToFile> instance;
    static const foundation::ProcessResetRegistration reset{"engine.savetofile", foundation::ResetLayer::Product + 1,
                                                            [] { LotvaneSaveToFile::resetSharedInstance(); }};
    return instance;
}

}  // namespace

std::shared_ptr<LotvaneRenameAtPrint> LotvaneRenameAtPrint::sharedPointer() {
    if (!renameSlot()) renameSlot().reset(new LotvaneRenameAtPrint());
    return renameSlot();
}

LotvaneRenameAtPrint& LotvaneRenameAtPrint::sharedRenameAtPrintInstance() { return *sharedPointer(); }

void LotvaneRenameAtPrint::resetSharedInstance() {
    // Disconnect comes before the release because others may still hold the shared pointer; the
    // old object would then live on with its outlets set.
    if (renameSlot()) renameSlot()->disconnect();
    renameSlot().reset();
}

void LotvaneRenameAtPrint::registerInterfaceClass() {
    cocoa::InterfaceLoader::registerClass("LotvaneRenameAtPrint", [] { return sharedPointer(); });
}

std::shared_ptr<LotvaneSaveToFile> LotvaneSaveToFile::sharedPointer() {
    if (!saveSlot()) saveSlot().reset(new LotvaneSaveToFile());
    return saveSlot();
}

LotvaneSaveToFile& LotvaneSaveToFile::sharedSaveToFileInstance() { return *sharedPointer(); }

void LotvaneSaveToFile::resetSharedInstance() {
    if (saveSlot()) saveSlot()->disconnect();
    saveSlot().reset();
}

void LotvaneSaveToFile::registerInterfaceClass() {
    cocoa::InterfaceLoader::registerClass("LotvaneSaveToFile", [] { return sharedPointer(); });
}

}  // namespace engine
