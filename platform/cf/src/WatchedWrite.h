#pragma once
// Writing a property-list file while seeing the text that goes into it, for
// the preference store: what it wrote it need not read back to know the
// file.

#include "cf/PropertyList.h"

#include <functional>
#include <string>
#include <string_view>

namespace cf::detail {

using WrittenText = std::function<void(std::string_view)>;

// writePropertyListFile, handing each piece of the file's text to `written`
// in order as it is written. The pieces seen by a write that fails mean
// nothing.
bool writePropertyListFile(const std::string& path, const foundation::Dictionary& values, PlistFormat format,
                           std::string* error, const WrittenText& written);

}  // namespace cf::detail
