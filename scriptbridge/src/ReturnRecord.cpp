/*
 * Holds the one code and message through which script handlers report back. SetReturnRecord
 * replaces both together and the getter hands out a copy, so a result must be read before the next
 * call that writes the record.
 */
#include "scriptbridge/ReturnRecord.h"

#include "foundation/ProcessReset.h"

namespace scriptbridge {

std::int32_t gReturnErrorCodeFromApplescript = 0;

namespace {

std::string gReturnErrorMessageFromApplescript;

const foundation::ProcessResetRegistration resetRecord{"scriptbridge.returnRecord", foundation::ResetLayer::Product,
                                                       [] {
                                                           gReturnErrorCodeFromApplescript = 0;
                                                           gReturnErrorMessageFromApplescript.clear();
                                                       }};

}  // namespace

void SetReturnRecord(std::int32_t code, const std::optional<std::string>& message) {
    if (message) {
        gReturnErrorCodeFromApplescript = code;
        gReturnErrorMessageFromApplescript = *message;
    } else {
        // Without a message the given code is ignored: code 0 with no message becomes the script
        // error and cannot pass for a success.
        gReturnErrorCodeFromApplescript = kScriptErrorCode;
        gReturnErrorMessageFromApplescript.clear();
    }
}

std::string GetReturnedErrorMessageString() { return gReturnErrorMessageFromApplescript; }

}  // namespace scriptbridge
