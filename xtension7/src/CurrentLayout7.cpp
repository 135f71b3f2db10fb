/*
 * Finds the layout in front by asking the host for its current document and then for that
 * document's current layout, and reports names, kind and pages for it. The other functions start
 * from CurrentLayout, where 0 means there is no layout. A missing function group or a failing host
 * call becomes a neutral answer (0, an empty name, an empty list, or true for print), so callers
 * get no error code.
 */
#include "xtension7/CurrentLayout7.h"

#include "xdk/Kit.h"
#include "xtension7/SetupFuncGroups7.h"
#include "xtshared/HostGroups.h"
#include "xtshared/HostStrings.h"

namespace xtension7 {

namespace {

const xdk::XTGetSetDocGroup* getSetDoc() { return xtshared::hostGroups().getSetDoc; }
const xdk::XTProjectGroup* projects() { return xtshared::hostGroups().project; }

// A failed call or a missing string gives an empty name.
foundation::Str255 macRomanName(xdk::XTError error, xdk::HostStringRef name) {
    return foundation::Str255::fromUtf8(xtshared::takeString(error, name).value_or(std::string()));
}

}  // namespace

xdk::LayoutRefValue CurrentLayout() {
    if (gXTDocFG == nullptr || getSetDoc() == nullptr) return 0;
    xdk::DocID doc = xdk::kNoDocument;
    if (gXTDocFG->currentDocument(&doc) != xdk::kNoErr || doc == xdk::kNoDocument) return 0;
    xdk::LayoutRefValue layout = 0;
    if (getSetDoc()->currentLayoutOfDocument(doc, &layout) != xdk::kNoErr) return 0;
    return layout;
}

// Both names are cleared first, so a failure leaves no text from an earlier call. The project is
// asked for on its own, so its name can be filled in when no layout is open.
void GetCurrentLayoutAndProjectNames(foundation::Str255& layoutName, foundation::Str255& projectName) {
    layoutName = {};
    projectName = {};
    if (projects() == nullptr) return;
    if (const xdk::LayoutRefValue layout = CurrentLayout(); layout != 0) {
        xdk::HostStringRef name = nullptr;
        const xdk::XTError error = projects()->layoutName(layout, &name);
        layoutName = macRomanName(error, name);
    }
    xdk::ProjectRef project = 0;
    if (projects()->currentProject(&project) == xdk::kNoErr) {
        xdk::HostStringRef name = nullptr;
        const xdk::XTError error = projects()->projectName(project, &name);
        projectName = macRomanName(error, name);
    }
}

bool IsCurrentLayoutAPrintLayout() {
    const xdk::LayoutRefValue layout = CurrentLayout();
    // A layout counts as print unless the host clearly says otherwise.
    bool print = true;
    if (layout == 0 || projects() == nullptr || projects()->isPrintLayout == nullptr ||
        projects()->isPrintLayout(layout, &print) != xdk::kNoErr)
        return true;
    return print;
}

std::int32_t GetCurrentLayoutPageCount() {
    const xdk::LayoutRefValue layout = CurrentLayout();
    std::int32_t count = 0;
    if (layout == 0 || gXTPageFG == nullptr || gXTPageFG->pageCount(layout, &count) != xdk::kNoErr) return 0;
    return count < 0 ? 0 : count;
}

engine::LayoutPageNames CurrentLayoutPageNames() {
    const xdk::LayoutRefValue layout = CurrentLayout();
    const std::int32_t count = GetCurrentLayoutPageCount();
    engine::LayoutPageNames names;
    // A count above zero also proves that gXTPageFG is set, which the loop below relies on.
    if (layout == 0 || count == 0) return names;
    names.reserve(static_cast<std::size_t>(count));
    // The host numbers pages from 1. A page whose name fails still adds an empty string, so page 3
    // stays at names[2].
    for (std::int32_t i = 1; i <= count; ++i) {
        xdk::HostStringRef name = nullptr;
        const xdk::XTError error = gXTPageFG->pageName(layout, i, &name);
        names.push_back(xtshared::takeString(error, name).value_or(std::string()));
    }
    return names;
}

}  // namespace xtension7
