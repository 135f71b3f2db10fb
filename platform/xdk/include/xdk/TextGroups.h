#pragma once
// The text of text boxes: inserting text at the end of a box's story and
// saving a story as a text file. Together with a new project's automatic
// text box (FuncGroups.h NewProjectRecord) it lets an XTension write a text
// file through the host, which asks the user where.

#include <cstdint>

#include "xdk/FuncGroups.h"
#include "xdk/HostString.h"
#include "xdk/PreflightGroups.h"
#include "xdk/Types.h"

namespace xdk {

// Kinds of the save-text call: the story as plain text, its line ends
// (carriage returns) kept.
inline constexpr std::int32_t kSaveTextPlain = 2;

struct XTGetSetTextGroup {
    static constexpr GroupID kGroupID = group::kXTGetSetText;
    FuncGroupHeader header;
    // Appends the text to the story of a text box (kXTErrNotFound for an
    // item that is not one).
    XTError (*insertText)(BoxRef box, HostStringRef text);
    // Ends a change of the box's text: the host lays its story out again.
    XTError (*finishTextChange)(BoxRef box);
    // Saves the box's story as a file of the kind. With no file given the
    // host asks the user where to save it (kXTErrUserCanceled when the user
    // cancels); a file given is written over.
    XTError (*saveText)(BoxRef box, std::int32_t kind, FileSpecRef file);
};

}  // namespace xdk
