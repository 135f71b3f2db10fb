#pragma once
// Shortcuts for platform dictionaries and for single values in the current
// application's preference domain.

#include <cstdint>
#include <span>
#include <string>

#include "foundation/Value.h"

namespace mylib {

using foundation::Dictionary;

void AddArrayToDict(Dictionary& dict, const std::string& key, std::span<const std::int32_t> values);
// Copies the entries only when the key holds an array of exactly
// `values.size()` integers; otherwise `values` stay as they were.
void GetArrayFromDict(const Dictionary& dict, const std::string& key, std::span<std::int32_t> values);
void AddBooleanToDict(Dictionary& dict, const std::string& key, bool value);
// False when absent or not a boolean.
bool GetBooleanFromDict(const Dictionary& dict, const std::string& key);
void AddIntegerToDict(Dictionary& dict, const std::string& key, std::int32_t value);
// -1 when absent or not a number; a number outside 32 bits is clamped.
std::int32_t GetIntegerFromDict(const Dictionary& dict, const std::string& key);

// One value in the current application's domain, written to disk at once.
void SaveOneIntegerPreferenceValue(const std::string& key, std::int32_t value);
void SaveOneBoolPreferenceValue(const std::string& key, bool value);
// The out value is left as it was when the key is absent or of another type.
void ReadOneIntegerPreferenceValue(const std::string& key, std::int32_t* value);
void ReadOneBoolPreferenceValue(const std::string& key, bool* value);

}  // namespace mylib
