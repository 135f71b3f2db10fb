#pragma once
// Reading fields of the simulated hosts' JSON document files. A field that is
// missing (or null) takes its default; a field that is present but of the
// wrong kind refuses the whole file, with a reason that says where it was
// found. Refusals are thrown inside a parse and caught at its entry point,
// never beyond. Each reads nlohmann's tree or anything that answers the same
// questions (foundation/JsonRead.h's PlainView). Header only: link
// foundation_json for the JSON library.

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace foundation::jsonfields {

struct Refusal {
    std::string reason;
};

[[noreturn]] inline void refuse(std::string reason) { throw Refusal{std::move(reason)}; }

// Where a field stands, for a refusal's reason: a text, or anything that
// makes the text when called, so that a reader builds the text only of the
// place it refuses, not of every place it reads.
inline std::string whereText(const std::string& where) { return where; }
inline std::string whereText(const char* where) { return where; }
template <class MakesText>
requires std::is_invocable_r_v<std::string, const MakesText&> std::string whereText(const MakesText& where) {
    return where();
}

// The value under `key`; nullptr when it is missing or null.
template <class Json>
const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

template <class Json, class Where>
bool boolField(const Json& object, const char* key, bool fallback, const Where& where) {
    const Json* v = member(object, key);
    if (v == nullptr) return fallback;
    if (!v->is_boolean()) refuse(whereText(where) + ": \"" + key + "\" is not true or false");
    return v->template get<bool>();
}

template <class Json, class Where>
std::string stringField(const Json& object, const char* key, const std::string& fallback, const Where& where) {
    const Json* v = member(object, key);
    if (v == nullptr) return fallback;
    if (!v->is_string()) refuse(whereText(where) + ": \"" + key + "\" is not a text");
    return v->template get<std::string>();
}

// A finite number within min..max.
template <class Json, class Where>
double numberField(const Json& object, const char* key, double fallback, double min, double max, const Where& where) {
    const Json* v = member(object, key);
    if (v == nullptr) return fallback;
    if (!v->is_number()) refuse(whereText(where) + ": \"" + key + "\" is not a number");
    const double d = v->template get<double>();
    if (!std::isfinite(d) || d < min || d > max) refuse(whereText(where) + ": \"" + key + "\" is out of range");
    return d;
}

// A list, or nullptr when missing; more than `maxItems` entries refuse the
// file, so that a small file cannot ask for a great deal of memory through
// repetition the reader would copy.
template <class Json, class Where>
const Json* arrayField(const Json& object, const char* key, const Where& where,
                       std::size_t maxItems = std::numeric_limits<std::size_t>::max()) {
    const Json* v = member(object, key);
    if (v == nullptr) return nullptr;
    if (!v->is_array()) refuse(whereText(where) + ": \"" + key + "\" is not a list");
    if (v->size() > maxItems) refuse(whereText(where) + ": \"" + key + "\" lists too many entries");
    return v;
}

// A page size: two numbers (width, height) in points, each within min..max.
template <class Json, class Where>
std::pair<double, double> sizeField(const Json& object, const char* key, std::pair<double, double> fallback, double min,
                                    double max, const Where& where) {
    const Json* v = member(object, key);
    if (v == nullptr) return fallback;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
        refuse(whereText(where) + ": \"" + key + "\" is not two numbers");
    const double w = (*v)[0].template get<double>();
    const double h = (*v)[1].template get<double>();
    for (double d : {w, h})
        if (!std::isfinite(d) || d < min || d > max) {
            char range[64];
            std::snprintf(range, sizeof range, "%g to %g", min, max);
            refuse(whereText(where) + ": \"" + key + "\" is outside " + range + " points");
        }
    return {w, h};
}

}  // namespace foundation::jsonfields
