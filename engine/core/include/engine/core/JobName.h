#pragma once
// A print job's name as a host record holds it: a fixed number of UTF-16
// code units and a length.

#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

// Writes `name` into the record's characters (the span's size is the
// record's capacity) and sets its length. A longer name is cut at a
// character boundary, never past the record.
void writeJobName(std::string_view name, std::span<char16_t> characters, std::uint16_t& length);

}  // namespace engine
