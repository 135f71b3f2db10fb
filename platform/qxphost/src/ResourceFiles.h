#pragma once
// Lookups in an XTension's resource file (ResourceFiles.cpp), for the dialog
// core and the alert group.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "xdk/DialogGroups.h"

namespace qxphost {

// The resource of that type ("DLOG", "ALRT", "STR#") and id; nullptr when
// the file has none.
const nlohmann::json* findResource(xdk::ResFileRef res, const std::string& type, std::int32_t id);

// A text member of a resource; one that is missing or not text gives the
// fallback, so a damaged resource never stops the host.
std::string textMember(const nlohmann::json& resource, const char* key, const std::string& fallback = {});

}  // namespace qxphost
