#pragma once
// The settings a deliverable keeps in its preferences dictionary: keys in the
// order the defaults are built, their built-in defaults and the ranges that
// stored values are held to. Each deliverable supplies its own table and
// preference domain; the store itself is shared.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"

namespace engine {

// What a stored number outside the allowed range becomes.
enum class OutOfRange {
    Clamp,       // entry fields: held to the field's formatter range
    UseDefault,  // choices with a fixed set of values: the default
};

struct SettingDefinition {
    std::string key;
    foundation::Value defaultValue;
    std::optional<std::int64_t> minimum;
    std::optional<std::int64_t> maximum;
    OutOfRange outOfRange = OutOfRange::Clamp;
};

struct SettingsProfile {
    std::string domain;  // the preference domain (the deliverable's bundle identifier)
    std::vector<SettingDefinition> settings;
    // A stored dictionary is taken key by key; with a count here, only a
    // stored dictionary of exactly that many entries is taken at all, and
    // any other gives every setting its default.
    std::optional<std::size_t> storedEntriesRequired;

    const SettingDefinition* find(const std::string& key) const;
};

// The engine's table of 83 settings, in the domain given.
SettingsProfile lotvaneSettingsProfile(const std::string& domain);

}  // namespace engine
