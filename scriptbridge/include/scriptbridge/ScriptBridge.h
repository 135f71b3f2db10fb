#pragma once
// Running the handlers of the application's compiled scripts. A script lies
// in the main bundle as Resources/Scripts/<resource>.scpt; every call loads
// it afresh and runs one handler with two integers (0 and 0 where none are
// named). Handlers answer through the script-callable class methods
// (ScriptMethods.h) and the return record (ReturnRecord.h).
//
// Contract: main thread only; synchronous; calls may nest (a handler calls
// back a method that runs another handler). A call that answers NO failed:
// the script is missing or unloadable, the handler unknown, or it raised an
// error (or, for the application's own scripts, it did not finish its work).

#include <cstdint>
#include <optional>
#include <string>

#include "scriptbridge/ReturnRecord.h"

namespace scriptbridge {

inline constexpr const char* kInDesignExportScript = "InDesignExport";

// The script file of a resource name in the main bundle; "" when the main
// bundle or the file is missing.
std::string scriptResourcePath(const std::string& resource);

// Runs the handler; answers its result, NO on any failure. Touches neither
// the record nor any stored value itself.
bool CallASRoutine(const std::string& handler, std::int32_t first, std::int32_t second,
                   const std::string& resource = kInDesignExportScript);

// What a record handler left: the code and a copy of the message.
struct ScriptRecord {
    std::int32_t code = kScriptErrorCode;
    std::string message;
    bool succeeded() const { return code == 0; }
};

// Runs a handler whose caller reads the record. The record is set to
// (12, "") first; a call that answers NO leaves (12, "Can't open document.
// AppleScript error."), whatever the handler set before it failed.
ScriptRecord callRecordHandler(const std::string& handler, std::int32_t first, std::int32_t second,
                               const std::string& resource = kInDesignExportScript);

// Runs a handler whose record code is a count: the record is set to (0, "")
// first, so a handler that counts nothing need not set it. A failed call
// leaves the error record of callRecordHandler and answers nothing.
std::optional<std::int32_t> callCountHandler(const std::string& handler, std::int32_t first, std::int32_t second,
                                             const std::string& resource = kInDesignExportScript);

// Runs a handler whose record message is a text result: the text when the
// code is 0, nothing otherwise.
std::optional<std::string> callTextHandler(const std::string& handler, std::int32_t first, std::int32_t second,
                                           const std::string& resource = kInDesignExportScript);

}  // namespace scriptbridge
