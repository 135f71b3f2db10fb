#pragma once
// The save-to-file name of an output file and the rename-at-print name of a
// duplicate document, each joined from four components chosen by the
// settings record, and the date and time texts by format code. Names are Mac
// Roman text of at most 255 characters.
//
// Component types: 3 the document name without ".indd" or ".ind" ("[Document]"
// for a sample), 5 the sequence number, 6 the page range, 7 serial number k
// of component k, 9 the user's full name, 11 the block's extension, 13 custom
// text k; any other type gives nothing. Numbers are padded on the left with
// "0" to the block's number width and never cut ("0-5" for -5).

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "indesign8/UserPrefsRecord.h"

namespace indesign8 {

// What differs between the two names, as data: the identifiers of their
// settings and where the extension comes from.
struct NameBlock {
    std::array<int, 4> componentTypeIds;
    std::array<int, 4> customTextIds;
    int numberWidthId;
    int outputTypeId;  // -1: the extension is always `fixedExtension`
    std::string_view fixedExtension;
};

const NameBlock& saveToFileBlock();
const NameBlock& renameAtPrintBlock();

struct NameArguments {
    std::string documentName;  // Mac Roman
    std::string pageRange;     // Mac Roman
    std::int32_t sequenceNumber = 0;
    std::array<std::int32_t, 4> serials{};
    bool forSample = false;
};

// The document name a name shows: "[Document]" for a sample, else the name
// (at most 255 characters) without one ".indd" or ".ind" when it is longer
// than five characters.
std::string documentNameShown(const NameArguments& arguments);

// The name the block's settings in `record` make; "Untitled" when empty.
std::string buildName(const UserPrefsRecord& record, const NameBlock& block, const NameArguments& arguments);

// Built from a copy of G_USERPREFS. The first integer is accepted and unused.
std::string GetFileName(std::int16_t unused, const std::string& documentName, const std::string& pageRange,
                        std::int32_t sequenceNumber, std::int32_t serial1, std::int32_t serial2, std::int32_t serial3,
                        std::int32_t serial4, bool forSample);
std::string GetRenamedFileName(std::int16_t unused, const std::string& documentName, const std::string& pageRange,
                               std::int32_t sequenceNumber, std::int32_t serial1, std::int32_t serial2,
                               std::int32_t serial3, std::int32_t serial4, bool forSample);

// The current date or time by format code, in Mac Roman (at most 254
// characters); codes without a pattern give the locale's long date and time.
std::string GetFormattedDateString(std::int16_t code);
std::string GetFormattedTimeString(std::int16_t code);

// A built name as one file-name component (UTF-8): "/", ":" and NUL become
// "_"; nothing for an empty, "." or ".." name.
std::optional<std::string> fileNameFromBuiltName(const std::string& macRomanName);

}  // namespace indesign8
