#pragma once
// Makes a Carbon call fail on request, so that tests reach a product's error
// paths without breaking the disk: the call answers the status and does
// nothing else. Calls are named as declared ("FSWriteFork", "FindFolder").

#include <string>
#include <string_view>

#include "carbon/MacErrors.h"

namespace carbon {

// The next `times` calls of `call` fail with `status`; a negative count fails
// every call until cleared.
void failCall(std::string_view call, OSErr status, int times = 1);
void clearCallFailures();

// For the stand-in's calls: the status to fail with, or noErr to go on. A
// failure that was taken is counted down.
OSErr injectedFailure(std::string_view call);

}  // namespace carbon
