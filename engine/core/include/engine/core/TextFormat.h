#pragma once
// Fills the placeholders of the platform's format texts ("%@", "%li", "%lu",
// "%i", "%ld", "%d") with ready-made argument texts, in order, so that the
// texts the user sees can be kept exactly as written. "%%" is a percent
// sign; a placeholder without an argument is left empty.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

std::string formatText(std::string_view format, std::initializer_list<std::string> arguments);

}  // namespace engine
