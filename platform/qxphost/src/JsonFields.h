#pragma once
// Reading the host's JSON document files. A field that is missing (or null)
// takes its default; a field that is present but of the wrong kind refuses
// the whole file, with a reason that says where it was found. Refusals are
// thrown inside a parse and caught at its entry point, never beyond.

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace qxphost::jsonfields {

struct Refusal {
    std::string reason;
};

[[noreturn]] inline void refuse(std::string reason) { throw Refusal{std::move(reason)}; }

// The value under `key`; nullptr when it is missing or null.
inline const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

inline bool boolField(const nlohmann::json& object, const char* key, bool fallback, const std::string& where) {
    const nlohmann::json* v = member(object, key);
    if (v == nullptr) return fallback;
    if (!v->is_boolean()) refuse(where + ": \"" + key + "\" is not true or false");
    return v->get<bool>();
}

}  // namespace qxphost::jsonfields
