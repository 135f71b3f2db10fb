#pragma once
// The headless AppKit's globals reset together, in the order
// cocoa::resetForTesting gives them; each of them calls this when it is first
// created, so the process reset knows about the kit once anything of it exists.

namespace cocoa {

void registerCocoaReset();

}  // namespace cocoa
