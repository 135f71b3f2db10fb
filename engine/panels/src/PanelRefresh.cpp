/*
 * Lets the naming panels refresh the slug example without knowing who shows it: a callback is
 * registered here, and until then, or after a reset, the update does nothing.
 */
#include "engine/panels/PanelRefresh.h"

#include "foundation/ProcessReset.h"

namespace engine {

namespace {
std::function<void()>& slugRefresh() {
    static std::function<void()> f;
    static const foundation::ProcessResetRegistration reset{"engine.slugrefresh", foundation::ResetLayer::Product,
                                                            [] { f = nullptr; }};
    return f;
}
}  // namespace

void UpdateCustomSlugExampleField() {
    if (slugRefresh()) slugRefresh()();
}

void setCustomSlugExampleRefresh(std::function<void()> refresh) { slugRefresh() = std::move(refresh); }

}  // namespace engine
