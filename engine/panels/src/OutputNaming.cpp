#include "engine/panels/OutputNaming.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvaneRenameAtPrint.h"
#include "engine/panels/LotvaneSaveToFile.h"
#include "engine/run/OutputHost.h"
#include "engine/core/PageRange.h"
#include "engine/panels/PanelProfile.h"
#include "foundation/Strings.h"

namespace engine {

bool isNamingSeparator(long component) {
    return panelProfile().namingComponents.kindOf(component) == NamingComponentKind::separator;
}

std::string GetRenameAtPrintString(bool isExample) {
    return LotvaneRenameAtPrint::sharedRenameAtPrintInstance().buildRenameAtPrintString(isExample);
}

std::string GetSaveToFileString(bool isExample) {
    return LotvaneSaveToFile::sharedSaveToFileInstance().buildSaveToFileString(isExample);
}

std::string GetFormattedPageRangeString(long pageType, bool isExample, long fromPage, long toPage,
                                        const std::string& rangeText) {
    LayoutPageNames names;
    const PanelProfile& profile = panelProfile();
    if (profile.documentPageCount && profile.documentPageName && !isExample && (pageType == 0 || pageType == 1)) {
        const int pages = std::max(0, profile.documentPageCount());
        names.assign(static_cast<std::size_t>(pages), std::string());
        // Only the first and last pages and the chosen ones can be shown.
        for (long page : {1L, static_cast<long>(pages), fromPage, toPage})
            if (page >= 1 && page <= pages && names[static_cast<std::size_t>(page - 1)].empty())
                names[static_cast<std::size_t>(page - 1)] = profile.documentPageName(static_cast<int>(page));
    } else if (OutputHost* host = outputHost(); host != nullptr && !isExample && (pageType == 0 || pageType == 1)) {
        // The host's page list begins with the master pages where the
        // profile says so.
        const int offset = panelProfile().pageNamesAfterMasterPages ? host->masterPageCount() : 0;
        const int pages = host->pageCount();
        for (int page = 1; page <= pages; ++page)
            names.push_back(host->pageName(offset + page).value_or(std::string()));
    }
    return formattedPageRangeString(pageType, isExample, fromPage, toPage, rangeText, names);
}

SlugNames slugNames(bool isExample) {
    const GlobalsAccess globals;
    SlugNames names;
    if (globals.boolGlobal("slugRenamedName") && globals.boolGlobal("activateRenameAtPrint"))
        names.renamed = GetRenameAtPrintString(isExample);
    if (globals.boolGlobal("slugSaveToFileName") && globals.boolGlobal("activateSaveToFile"))
        names.saved = GetSaveToFileString(isExample);
    return names;
}

std::string projectNameWithoutExtension(const std::string& projectName) {
    const std::size_t dot = projectName.rfind('.');
    if (dot == std::string::npos || dot == 0) return projectName;
    return projectName.substr(0, dot);
}

}  // namespace engine
