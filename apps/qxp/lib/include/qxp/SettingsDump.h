#pragma once
// `dump settings`: the settings record of a dialog-generation XTension
// (generation 7 in QuarkXPress 9, generation 6 in QuarkXPress 8) as it loads
// it from its preferences file: the file's fields when the file has exactly
// the record's length and passes the record's damage check, the defaults
// otherwise. The XTension loads the record through the same code, so what is
// printed is what it holds after its start (unless keys held at the start
// made it skip the file).

#include <string>
#include <vector>

#include "xtension7/SettingsLayout.h"

namespace qxp {

// The preferences file's name: entry 1 of string list 22500 in a resource
// file of one of the bundles; "" when none has it.
std::string settingsFileNameOf(const std::vector<std::string>& bundlePaths);

// A first line that says where the record came from ("settings file NAME
// taken", "... missing: defaults", "... damaged: REASON: defaults"), then one
// line per field that holds a setting (flags, numbers, texts in quotes,
// file specifications), then the document list.
std::string describeSettingsRecord(const xtension7::SettingsGeneration& generation, const std::string& folder,
                                   const std::string& fileName);

}  // namespace qxp
