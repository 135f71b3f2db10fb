#include "engine/PanelRefresh.h"

namespace engine {

namespace {
std::function<void()>& slugRefresh() {
    static std::function<void()> f;
    return f;
}
}  // namespace

void UpdateCustomSlugExampleField() {
    if (slugRefresh()) slugRefresh()();
}

void setCustomSlugExampleRefresh(std::function<void()> refresh) { slugRefresh() = std::move(refresh); }

}  // namespace engine
