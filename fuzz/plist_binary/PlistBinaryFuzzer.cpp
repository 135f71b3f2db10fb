// Binary property lists of any bytes: the input follows the "bplist00"
// magic, which the harness puts in front, so that every input meets the
// binary reader (and the check for NUL keys that runs before it).
//
// Properties: a list the reader accepts is written in both forms and read
// back as the same value, integers and reals apart; a list it refuses comes
// with a description.

#include "FuzzSupport.h"
#include "PlistRoundTrip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string scratch = fuzz::scratchHome() + "/round.plist";
    static const std::string magic = "bplist00";
    foundation::Data input(magic.begin(), magic.end());
    input.insert(input.end(), data, data + size);
    std::string error;
    const auto value = cf::readPropertyListData(input, &error);
    if (!value) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    fuzz::checkPlistRoundTrip(*value, scratch);
    return 0;
}
