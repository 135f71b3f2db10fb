#pragma once
// Texts the dialog core and its toolkit share for messages and dumps.

#include <string>

#include "DialogModel.h"

namespace qxphost {

// In double quotes, with quotes, backslashes and line breaks escaped.
std::string quotedText(const std::string& s);
// "\"Title\" (dialog N, resource R)", as error messages name a dialog.
std::string dialogName(const xdk::XTDialog& d);

}  // namespace qxphost
