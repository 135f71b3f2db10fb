#include "engine/core/MenuKeystroke.h"

#include "foundation/ProcessReset.h"

namespace engine {

namespace {
std::function<void()>& handlerSlot() {
    static std::function<void()> handler;
    static const foundation::ProcessResetRegistration reset{"engine.menukeystroke", foundation::ResetLayer::Product,
                                                            [] { handler = nullptr; }};
    return handler;
}
}  // namespace

void setMenuKeystrokeHandler(std::function<void()> handler) { handlerSlot() = std::move(handler); }

bool applyMenuKeystroke() {
    // A copy, so a handler that replaces itself does not run destroyed.
    const auto handler = handlerSlot();
    if (!handler) return false;
    handler();
    return true;
}

}  // namespace engine
