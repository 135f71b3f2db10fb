/*
 * Stores and reads booleans, 32-bit integers and integer arrays, either in a dictionary owned by
 * the caller or in the application's preferences. Each read looks the value up and checks its
 * kind, and the integer reads share one conversion that clamps to 32 bits. The single-value
 * dictionary getters return a fallback, while the array and preference readers leave the caller's
 * variable untouched when nothing usable is stored, so callers set their default first.
 */
#include "MyLibrariesQ8/DictionaryShortcuts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "cf/Preferences.h"

namespace mylib {
namespace {

using foundation::Value;

constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();

const Value* lookUp(const Dictionary& dict, const std::string& key) {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

// A number as a 32-bit integer: reals truncate toward zero, everything is
// clamped; nothing for other kinds and for reals that are no number.
std::optional<std::int32_t> int32Of(const Value& v) {
    if (v.isReal()) {
        const double d = v.doubleValue();
        // NaN has to leave before the clamp, since it would pass through unchanged and converting
        // it to an integer is undefined. Otherwise 3e9 gives 2147483647 and -2.9 gives -2.
        if (std::isnan(d)) return std::nullopt;
        return static_cast<std::int32_t>(std::clamp(std::trunc(d), double(kMin), double(kMax)));
    }
    if (!v.isInteger() && !v.isBool()) return std::nullopt;
    return static_cast<std::int32_t>(std::clamp(v.integerValue(), kMin, kMax));
}

const std::string kDomain = cf::Preferences::currentApplication;

}  // namespace

void AddArrayToDict(Dictionary& dict, const std::string& key, std::span<const std::int32_t> values) {
    foundation::Array array;
    for (std::int32_t v : values) array.emplace_back(v);
    dict[key] = std::move(array);
}

void GetArrayFromDict(const Dictionary& dict, const std::string& key, std::span<std::int32_t> values) {
    const Value* v = lookUp(dict, key);
    // The counts must match: a stored array of 3 leaves a span of 4 as it was.
    if (v == nullptr || !v->isArray() || v->arrayValue().size() != values.size()) return;
    std::vector<std::int32_t> read;
    for (const Value& entry : v->arrayValue()) {
        auto n = int32Of(entry);
        if (!n) return;  // all or nothing
        read.push_back(*n);
    }
    std::copy(read.begin(), read.end(), values.begin());
}

void AddBooleanToDict(Dictionary& dict, const std::string& key, bool value) { dict[key] = value; }

bool GetBooleanFromDict(const Dictionary& dict, const std::string& key) {
    const Value* v = lookUp(dict, key);
    return v != nullptr && v->isBool() && v->boolValue();
}

void AddIntegerToDict(Dictionary& dict, const std::string& key, std::int32_t value) { dict[key] = value; }

std::int32_t GetIntegerFromDict(const Dictionary& dict, const std::string& key) {
    const Value* v = lookUp(dict, key);
    // A stored -1 cannot be told from a missing key or an unusable kind.
    if (v == nullptr) return -1;
    return int32Of(*v).value_or(-1);
}

void SaveOneIntegerPreferenceValue(const std::string& key, std::int32_t value) {
    cf::Preferences::setAppValue(key, Value(value), kDomain);
    // Setting changes the cached preferences; synchronizing writes them out.
    cf::Preferences::appSynchronize(kDomain);
}

void SaveOneBoolPreferenceValue(const std::string& key, bool value) {
    cf::Preferences::setAppValue(key, Value(value), kDomain);
    cf::Preferences::appSynchronize(kDomain);
}

void ReadOneIntegerPreferenceValue(const std::string& key, std::int32_t* value) {
    auto v = cf::Preferences::copyAppValue(key, kDomain);
    if (!v || value == nullptr) return;
    // int32Of takes booleans as numbers, so they are turned away here, unlike in
    // GetIntegerFromDict.
    if (auto n = int32Of(*v); n && !v->isBool()) *value = *n;
}

void ReadOneBoolPreferenceValue(const std::string& key, bool* value) {
    auto v = cf::Preferences::copyAppValue(key, kDomain);
    if (v && v->isBool() && value != nullptr) *value = v->boolValue();
}

}  // namespace mylib
