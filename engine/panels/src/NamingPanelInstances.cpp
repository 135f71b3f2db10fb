#include "cocoa/InterfaceLoader.h"
#include "engine/LotvaneRenameAtPrint.h"
#include "engine/LotvaneSaveToFile.h"

namespace engine {

namespace {

std::shared_ptr<LotvaneRenameAtPrint>& renameSlot() {
    static std::shared_ptr<LotvaneRenameAtPrint> instance;
    return instance;
}

std::shared_ptr<LotvaneSaveToFile>& saveSlot() {
    static std::shared_ptr<LotvaneSaveToFile> instance;
    return instance;
}

}  // namespace

std::shared_ptr<LotvaneRenameAtPrint> LotvaneRenameAtPrint::sharedPointer() {
    if (!renameSlot()) renameSlot().reset(new LotvaneRenameAtPrint());
    return renameSlot();
}

LotvaneRenameAtPrint& LotvaneRenameAtPrint::sharedRenameAtPrintInstance() { return *sharedPointer(); }

void LotvaneRenameAtPrint::resetSharedInstance() {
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
