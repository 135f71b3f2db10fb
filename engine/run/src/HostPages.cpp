/*
 * Collects the current layout's page names in page order, with an empty string for a nameless page
 * so that positions still match.
 */
#include "engine/run/HostPages.h"

#include <algorithm>

namespace engine {

LayoutPageNames rangePageNames(OutputHost& host, bool listBeginsWithMasterPages) {
    // With 4 master pages listed first and not being shown, page 1 is read at index 5.
    const int offset = !listBeginsWithMasterPages || host.showsMasterPages() ? 0 : host.masterPageCount();
    const int count = host.pageCount();
    LayoutPageNames names;
    names.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 1; i <= count; ++i) names.push_back(host.pageName(offset + i).value_or(std::string()));
    return names;
}

}  // namespace engine
