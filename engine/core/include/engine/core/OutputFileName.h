#pragma once
// Output names come from document names and texts the user typed, so they
// are made safe before they become paths: a name never reaches outside the
// destination folder.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "/", ":" and NUL become "_".
std::string sanitizeOutputName(std::string_view name);

// `folder` joined with the sanitised name as one path component. Nothing
// when the folder is empty or relative, or the name is empty, "." or "..".
std::optional<std::string> outputPathInFolder(const std::string& folder, std::string_view name);

}  // namespace engine
