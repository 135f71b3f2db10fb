#pragma once
// Fills the placeholders of the platform's format texts with ready-made
// argument texts, in order, so that the texts the user sees are kept exactly
// as written. A placeholder is "%@" or an integer conversion "%d", "%i" or
// "%u", with or without the length modifier "l" or "ll" ("%ld", "%lu",
// "%lli"...): each takes the next argument, and one without an argument
// gives nothing. "%%" is a percent sign; any other "%" stays as it is.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

std::string formatText(std::string_view format, std::span<const std::string> arguments);
std::string formatText(std::string_view format, std::initializer_list<std::string> arguments);
std::string formatText(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace foundation
