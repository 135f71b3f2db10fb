#pragma once
// Property-list files: the on-disk form of preferences and bundle Info.plist
// files. Reading accepts XML and binary lists; writing is atomic, so a reader
// never sees half a file.
//
// Kinds map one to one onto foundation::Value: bool, integer, real, string,
// array, dictionary and data. Integers and reals stay distinct in both
// directions (1 and 1.0 are different values). Dates are read as reals:
// seconds since 2001-01-01 00:00:00 UTC, the platform's reference date; they
// are never written. Keyed-archive UIDs are read as integers. A Null value has
// no property-list form, so writing one fails. Strings must be UTF-8 without
// NUL characters.

#include "foundation/Value.h"

#include <optional>
#include <string>

namespace cf {

enum class PlistFormat { Xml, Binary };

// Parses an XML or binary property list held in memory. Malformed or empty
// input gives std::nullopt and, when `error` is given, a description. So
// does a list holding what the writer refuses (a string or key that is not
// UTF-8, an encoded surrogate, a NUL character): whatever is read can be
// written back.
std::optional<foundation::Value> readPropertyListData(const foundation::Data& data, std::string* error = nullptr);

// Reads an XML or binary property-list file. A missing, unreadable or
// malformed file gives std::nullopt and a description in `error`.
std::optional<foundation::Value> readPropertyListFile(const std::string& path, std::string* error = nullptr);

// Serialises a value in the given format; std::nullopt when the value holds
// something a property list cannot (Null, invalid UTF-8, NUL in a string).
std::optional<foundation::Data> propertyListData(const foundation::Value& value, PlistFormat format = PlistFormat::Xml,
                                                 std::string* error = nullptr);

// Writes the value to `path` atomically: a temporary file in the same folder
// is written, flushed to disk and renamed over the target. The folder must
// exist. On failure the previous file (if any) is untouched and no temporary
// file is left behind.
bool writePropertyListFile(const std::string& path, const foundation::Value& value,
                           PlistFormat format = PlistFormat::Xml, std::string* error = nullptr);
// The same for a dictionary held on its own (a preference domain), without
// first copying it into a value.
bool writePropertyListFile(const std::string& path, const foundation::Dictionary& values,
                           PlistFormat format = PlistFormat::Xml, std::string* error = nullptr);

}  // namespace cf
