#include "engine/OutputNaming.h"

#include <algorithm>
#include <cstdint>

#include "engine/DocumentStatus.h"
#include "engine/LotvaneGlobals.h"
#include "engine/LotvaneRenameAtPrint.h"
#include "engine/LotvaneSaveToFile.h"
#include "engine/OutputHost.h"
#include "engine/PanelProfile.h"
#include "foundation/Strings.h"

namespace engine {

bool isNamingSeparator(long component) {
    return component == 1 || component == 5 || component == 9 || component == 11 || component == 13;
}

std::string GetRenameAtPrintString(bool isExample) {
    return LotvaneRenameAtPrint::sharedRenameAtPrintInstance().buildRenameAtPrintString(isExample);
}

std::string GetSaveToFileString(bool isExample) {
    return LotvaneSaveToFile::sharedSaveToFileInstance().buildSaveToFileString(isExample);
}

std::string GetFormattedPageRangeString(long pageType, bool isExample, long fromPage, long toPage,
                                        const std::string& rangeText) {
    if (pageType == 2) return rangeText;
    if (pageType != 0 && pageType != 1) return {};

    std::string first;
    std::string last;
    if (isExample) {
        first = pageType == 0 ? "1" : std::to_string(fromPage);
        last = pageType == 0 ? "X" : std::to_string(toPage);
    } else if (OutputHost* host = outputHost()) {
        const long pages = host->pageCount();
        if (pages < 1) return {};
        // The host's page list begins with the master pages.
        const long offset = panelProfile().pageNamesAfterMasterPages ? host->masterPageCount() : 0;
        long from = 1;
        long to = pages;
        // Pages outside the document name the whole document instead.
        if (pageType == 1 && fromPage >= 1 && toPage >= 1 && fromPage <= pages && toPage <= pages) {
            from = fromPage;
            to = toPage;
        }
        auto name = [&](long page) {
            if (page < 1) return std::string();
            return host->pageName(static_cast<int>(offset + page)).value_or(std::string());
        };
        first = name(from);
        last = name(to);
    }
    return first == last ? first : first + "-" + last;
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
