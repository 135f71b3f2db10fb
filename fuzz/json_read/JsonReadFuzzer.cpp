// Any bytes as JSON text, read by the quick reader and by the general parser.
//
// Properties: the quick reader gives a tree only for a text the general
// parser accepts, and then exactly its tree: the same kinds everywhere
// (signed, unsigned and real numbers apart) and the same values; the
// entry points that fall back to the general parser agree with it on every
// text, valid or not; the plain view reads exactly the texts the quick
// reader reads, and answers what the tree holds: the same kinds and values,
// each of the tree's members found by its name, no member the tree lacks.
// The read-only tree the interface loader walks is read in one pass only
// where the general parser agrees, and is then equal to a copy of that
// parser's tree; its fallback agrees with the general parser on every text.

#include "FuzzSupport.h"

#include "foundation/JsonRead.h"
#include "foundation/JsonTree.h"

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

using foundation::jsonread::PlainView;

bool sameValues(const PlainView::Value& v, const json& t) {
    if (v.is_null() != t.is_null() || v.is_boolean() != t.is_boolean() || v.is_string() != t.is_string() ||
        v.is_array() != t.is_array() || v.is_object() != t.is_object() || v.is_number() != t.is_number() ||
        v.is_number_integer() != t.is_number_integer() || v.is_number_unsigned() != t.is_number_unsigned() ||
        v.is_number_float() != t.is_number_float())
        return false;
    if (v.is_boolean()) return v.get<bool>() == t.get<bool>();
    if (v.is_string()) return v.get<std::string>() == t.get<std::string>();
    if (v.is_number_float()) return v.get<double>() == t.get<double>();
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() == t.get<std::uint64_t>();
    if (v.is_number_integer()) return v.get<std::int64_t>() == t.get<std::int64_t>();
    if (v.is_array()) {
        if (v.size() != t.size()) return false;
        std::size_t i = 0;
        for (const PlainView::Value& element : v)
            if (!sameValues(element, t[i++])) return false;
    }
    if (v.is_object()) {
        for (auto it = t.begin(); it != t.end(); ++it) {
            const auto found = v.find(it.key());
            if (found == v.end() || !sameValues(*found, *it)) return false;
        }
        for (const PlainView::Value& member : v)
            if (!t.contains(std::string(member.key()))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const json general = json::parse(text.begin(), text.end(), nullptr, false);
    const auto quick = foundation::jsonread::readPlainJson(text);
    if (quick) {
        FUZZ_CHECK(!general.is_discarded());
        FUZZ_CHECK(sameTree(*quick, general));
    }
    PlainView view;
    FUZZ_CHECK(view.read(text) == quick.has_value());
    if (quick) FUZZ_CHECK(sameValues(view.root(), general));
    const json either = foundation::jsonread::parseJsonOrDiscarded(text);
    FUZZ_CHECK(either.is_discarded() == general.is_discarded());
    if (!general.is_discarded()) FUZZ_CHECK(sameTree(either, general));

    namespace jsontree = foundation::jsontree;
    if (const auto tree = jsontree::readPlainJsonTree(text)) {
        FUZZ_CHECK(!general.is_discarded());
        FUZZ_CHECK(tree->root() == jsontree::jsonTreeOf(general).root());
    }
    if (!general.is_discarded())
        FUZZ_CHECK(jsontree::readJsonTree(text).root() == jsontree::jsonTreeOf(general).root());
    return 0;
}
