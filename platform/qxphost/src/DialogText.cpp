/*
 * Builds the quoted, escaped texts that name a dialog: dialogName passes the title through
 * quotedText and appends both numbers, so a line break in a title cannot split a message.
 */
#include "DialogText.h"

namespace qxphost {

std::string quotedText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\r') {
            out += "\\r";
            continue;
        }
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string dialogName(const xdk::XTDialog& d) {
    return quotedText(d.title) + " (dialog " + std::to_string(d.id) + ", resource " + std::to_string(d.resourceID) + ")";
}

}  // namespace qxphost
