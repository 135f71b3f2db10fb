#pragma once
// What a compiled script is here: a loadable module, found in an application
// bundle as "Contents/Resources/Scripts/<name>.scpt", that exports one C entry
// answering its table of handlers. A handler takes the two signed 32-bit
// integers every handler call carries and answers YES or NO. It reaches the
// application only through the script-callable class methods (ClassMethods.h)
// and raises an error by throwing (ScriptError or any std::exception), which
// ends the call with NO.
//
// Every call starts from the module's globals as they were right after it was
// loaded, so nothing a handler keeps in the module's own globals survives to
// the next call (a script's top-level properties start anew each time). The
// bridge loads a module once and puts its data back before each call rather
// than loading it again, so a script keeps its properties in plain data
// (numbers, flags, fixed arrays): an object that owns memory elsewhere, or
// that registers itself somewhere, would be put back only in its own bytes.
//
// Writing a script (the entries may be a C array or a std::array):
//
//     namespace {
//     bool ismodaldialogopen(std::int32_t, std::int32_t) { ...; return true; }
//     const osa::HandlerEntry handlers[] = {{"ismodaldialogopen", ismodaldialogopen}};
//     }
//     OSA_SCRIPT_HANDLERS(handlers)

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace osa {

using HandlerProc = bool (*)(std::int32_t first, std::int32_t second);

struct HandlerEntry {
    const char* name;  // all lower case
    HandlerProc handler;
};

struct HandlerTable {
    std::uint32_t version;  // kHandlerTableVersion
    std::uint32_t count;
    const HandlerEntry* entries;
};

inline constexpr std::uint32_t kHandlerTableVersion = 1;

// The name of the C entry every script module exports:
// `extern "C" const osa::HandlerTable* OSAScriptHandlerTable()`.
inline constexpr const char* kScriptEntryName = "OSAScriptHandlerTable";

}  // namespace osa

#define OSA_SCRIPT_HANDLERS(entriesArray)                                                                             \
    extern "C" __attribute__((visibility("default"))) const osa::HandlerTable* OSAScriptHandlerTable() {              \
        static const osa::HandlerTable table{                                                                         \
            osa::kHandlerTableVersion, static_cast<std::uint32_t>(std::size(entriesArray)), std::data(entriesArray)}; \
        return &table;                                                                                                \
    }
