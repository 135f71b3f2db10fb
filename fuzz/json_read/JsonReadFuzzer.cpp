// Any bytes as JSON text, read by the quick reader and by the general parser.
//
// Properties: the quick reader gives a tree only for a text the general
// parser accepts, and then exactly its tree: the same kinds everywhere
// (signed, unsigned and real numbers apart) and the same values; the
// entry points that fall back to the general parser agree with it on every
// text, valid or not.

#include "FuzzSupport.h"

#include "foundation/JsonRead.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using nlohmann::json;

bool sameTree(const json& a, const json& b) {
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
            if (ia.key() != ib.key() || !sameTree(*ia, *ib)) return false;
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!sameTree(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const json general = json::parse(text.begin(), text.end(), nullptr, false);
    if (const auto quick = foundation::jsonread::readPlainJson(text)) {
        FUZZ_CHECK(!general.is_discarded());
        FUZZ_CHECK(sameTree(*quick, general));
    }
    const json either = foundation::jsonread::parseJsonOrDiscarded(text);
    FUZZ_CHECK(either.is_discarded() == general.is_discarded());
    if (!general.is_discarded()) FUZZ_CHECK(sameTree(either, general));
    return 0;
}
