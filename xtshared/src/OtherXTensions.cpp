/*
 * Looks up another XTension by its four-character id, for its function group or its callback code
 * base, and turns the error code into true or false.
 */
#include "xtshared/OtherXTensions.h"

#include "xdk/Kit.h"

namespace xtshared {

bool otherXTensionGroup(const xdk::SetupRecord& setup, const char (&id)[5], xdk::GroupID& base,
                        const xdk::OtherXTGroup*& table) {
    return xdk::bindOtherXTensionGroup(setup, xdk::fourCC(id), base, table) == xdk::kNoErr;
}

bool otherXTensionCallbackBase(const xdk::SetupRecord& setup, const char (&id)[5], xdk::CBCode& base) {
    return setup.getXTBaseCBCode(xdk::fourCC(id), &base) == xdk::kNoErr;
}

}  // namespace xtshared
