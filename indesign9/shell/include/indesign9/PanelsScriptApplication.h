#pragma once
// The window's panels as the application's scripts reach them: the preset
// pop-ups the script fills, the page choice it forces, the destination
// button it switches, and the slug text it asks for page by page. The run's
// side of the seam keeps the bridge's defaults here; an application that adds
// it derives from this class.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scriptbridge/ScriptMethods.h"

namespace indesign9 {

class PanelsScriptApplication : public scriptbridge::ScriptApplication {
public:
    void loadPDFPresetsPopUp(const std::optional<std::vector<std::string>>& names) override;
    void loadPrinterPresetsPopUp(const std::optional<std::vector<std::string>>& names) override;
    void forceAllPages() override;
    bool isDefaultPrinterPreset() override;
    void setDestFolderButtonEnabled(bool enabled) override;
    std::string customSlugString(std::int32_t absolutePageNumber) override;
};

// The one the application installs at start.
PanelsScriptApplication& panelsScriptApplication();

// The Pages panel's printer field while printing: "-" without InDesign;
// otherwise the printer InDesign names for the selected print preset,
// asked afresh each time ("Assigned printer: <name>"), or "Unknown assigned
// printer" when it names none.
std::string assignedPrinterText();

}  // namespace indesign9
