/*
 * Lets the script category call back into the application: a required action, forcing all pages
 * and enabling the destination folder button are each passed on to the panel concerned, and the
 * object in between keeps no state.
 */
#include "indesign8/AppCategory.h"

#include "engine/panels/LotvaneDestinationFolder.h"
#include "indesign8/Pages.h"
#include "indesign8/Print.h"
#include "indesign8/ScriptCategory.h"

namespace indesign8 {
namespace {

class ApplicationCategory final : public CategoryApplication {
public:
    std::int32_t initiateActionRequired(const std::string& documentPath) override {
        return Print::initiateActionRequired(documentPath);
    }
    void forceAllPages() override { Pages::ForceAllPages(); }
    void setDestFolderButtonEnabled(bool enabled) override {
        engine::LotvaneDestinationFolder::destinationFolderInstance().setDestFolderButtonEnabled(enabled);
    }
};

}  // namespace

void installApplicationCategory() {
    // Static, so the pointer handed over below stays valid after this function returns.
    static ApplicationCategory application;
    registerScriptCategory();
    setCategoryApplication(&application);
}

}  // namespace indesign8
