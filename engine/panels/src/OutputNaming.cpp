/*
 * Gathers what an output name is made of and hands it to the composing functions. The document
 * name and page range come from the profile, the document status, the globals or the output host,
 * and the component table comes from the profile. The rename, save-to-file and slug functions
 * differ in what they compose but use the same sources, so their texts agree.
 */
#include "engine/panels/OutputNaming.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/PageRange.h"
#include "engine/panels/PanelProfile.h"
#include "engine/run/OutputHost.h"
#include "foundation/Strings.h"

namespace engine {

bool isNamingSeparator(long component) {
    return panelProfile().namingComponents.kindOf(component) == NamingComponentKind::separator;
}

OutputNameSources outputNameSources(bool isExample) {
    const auto& documentName = panelProfile().outputDocumentName;
    OutputNameSources sources;
    // A document name function in the profile takes precedence over the project name in the
    // document status.
    sources.documentFileName = documentName ? documentName() : G_DOCSTATUS.projectName;
    // The page range is worked out only when this function is called, with the settings of that
    // moment. isExample is captured by value because the call comes after this function has
    // returned.
    sources.pageRange = [isExample] {
        const GlobalsAccess globals;
        return GetFormattedPageRangeString(globals.intGlobal("pageType"), isExample, globals.intGlobal("fromPage"),
                                           globals.intGlobal("toPage"),
                                           globals.getGlobal("pageRangeString").stringValue());
    };
    return sources;
}

std::string GetRenameAtPrintString(bool isExample) {
    return outputName(OutputNameKind::renameAtPrint, panelProfile().namingComponents, outputNameSources(isExample),
                      isExample);
}

std::string GetSaveToFileString(bool isExample) {
    return outputName(OutputNameKind::saveToFile, panelProfile().namingComponents, outputNameSources(isExample),
                      isExample);
}

// Collects page names only for real output with page type 0 or 1; otherwise names stays empty. The
// profile's page functions are preferred, and the host is asked only if they cannot be used.
std::string GetFormattedPageRangeString(long pageType, bool isExample, long fromPage, long toPage,
                                        const std::string& rangeText) {
    LayoutPageNames names;
    const PanelProfile& profile = panelProfile();
    if (profile.documentPageCount && profile.documentPageName && !isExample && (pageType == 0 || pageType == 1)) {
        const int pages = std::max(0, profile.documentPageCount());
        // The list keeps its full length so that page n is at index n - 1. With 10 pages and a
        // range of 3 to 5, only pages 1, 10, 3 and 5 are looked up and the rest stay empty.
        names.assign(static_cast<std::size_t>(pages), std::string());
        // Only the first and last pages and the chosen ones can be shown.
        for (long page : {1L, static_cast<long>(pages), fromPage, toPage})
            if (page >= 1 && page <= pages && names[static_cast<std::size_t>(page - 1)].empty())
                names[static_cast<std::size_t>(page - 1)] = profile.documentPageName(static_cast<int>(page));
    } else if (OutputHost* host = outputHost(); host != nullptr && !isExample && (pageType == 0 || pageType == 1)) {
        // The host's page list begins with the master pages where the
        // profile says so.
        const int offset = panelProfile().pageNamesAfterMasterPages ? host->masterPageCount() : 0;
        // With 2 master pages in front, layout page 1 is looked up as page 3. A page without a
        // name still adds an empty entry, so later names keep their index.
        const int pages = host->pageCount();
        for (int page = 1; page <= pages; ++page)
            names.push_back(host->pageName(offset + page).value_or(std::string()));
    }
    return formattedPageRangeString(pageType, isExample, fromPage, toPage, rangeText, names);
}

SlugNames slugNames(bool isExample) {
    return outputSlugNames(panelProfile().namingComponents, outputNameSources(isExample), isExample);
}

}  // namespace engine
