// XML property lists of any bytes. Inputs that start as a binary list are
// left to the binary harness, so that every input here meets the XML reader.
//
// Properties: a list the reader accepts is written in both forms and read
// back as the same value, integers and reals apart; a list it refuses comes
// with a description.

#include "FuzzSupport.h"
#include "PlistRoundTrip.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 6 && std::memcmp(data, "bplist", 6) == 0) return 0;
    static const std::string scratch = fuzz::scratchHome() + "/round.plist";
    const foundation::Data input(data, data + size);
    std::string error;
    const auto value = cf::readPropertyListData(input, &error);
    if (!value) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    fuzz::checkPlistRoundTrip(*value, scratch);
    return 0;
}
