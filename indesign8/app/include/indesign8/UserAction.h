#pragma once
// The compiled script "UserAction" that runs the batch: it lies in the main
// bundle as Resources/Scripts/UserAction.scpt. The application only runs its
// handlers; the script reports back through the script-callable methods.

#include <cstdint>
#include <string>

namespace indesign8 {

inline constexpr const char* kUserActionScript = "UserAction";

namespace handler {
inline constexpr const char* checkValidDocument = "checkvaliddocumentandindesignversion";
inline constexpr const char* loadDocumentGlobals = "loadindesigndocumentglobals";
inline constexpr const char* printButtonsAction = "printbuttonsaction";
inline constexpr const char* renameExample = "callsetrenamefilenameexamplefield";
inline constexpr const char* saveToFileExample = "callsetfilenameexamplefield";
}  // namespace handler

// Runs a handler of "UserAction" with two integers (0 and 0 where none are
// named); NO when the script is missing, the handler unknown or it failed.
bool CallASRoutine(const std::string& handlerName, std::int32_t first = 0, std::int32_t second = 0);

}  // namespace indesign8
