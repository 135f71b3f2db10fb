/*
 * Supplies the shell's message texts. Each text has a key and a built-in English wording; the main
 * bundle's Localizable.strings is read at first use and its entry for the key wins when it is a
 * string with content. A process reset drops the loaded table, so the next request reads the file
 * again.
 */
#include "indesign9/ShellTexts.h"

#include <optional>

#include "cf/Bundle.h"
#include "cf/PropertyList.h"
#include "foundation/ProcessReset.h"

namespace indesign9 {

namespace {

struct Entry {
    ShellText text;
    const char* key;
    const char* english;
};

constexpr Entry kEntries[] = {
    {ShellText::inDesignNotRunning, "InDesignNotRunning", "Adobe InDesign CC 2015 not running"},
    {ShellText::modalDialogOpen, "ModalDialogOpen", "A modal dialog is open in InDesign"},
    {ShellText::modalDialogOpenCC2015, "ModalDialogOpenCC2015", "A modal dialog is open in InDesign CC 2015"},
    {ShellText::cacheFolderCorrupt, "CacheFolderCorrupt", "Cache folder may be corrupt."},
    {ShellText::cacheFolderContact, "CacheFolderContact",
     "Please contact Corvel Software for more information (https://www.corvelsoftware.com)"},
    {ShellText::okButton, "OK", "OK"},
};

const Entry& entry(ShellText text) {
    for (const Entry& e : kEntries)
        if (e.text == text) return e;
    // A value without a row falls back to the first entry, the not-running text, so callers always
    // get a valid reference.
    return kEntries[0];
}

std::optional<foundation::Value>& table() {
    static std::optional<foundation::Value> loaded;
    static const foundation::ProcessResetRegistration reset{"indesign9.shelltexts", foundation::ResetLayer::Product,
                                                            [] { table().reset(); }};
    if (!loaded) {
        // An empty dictionary is stored before the file is tried: a missing or unreadable file
        // then counts as loaded and is not looked for again at each text.
        loaded = foundation::Value(foundation::Dictionary{});
        if (const auto bundle = cf::Bundle::mainBundle()) {
            const std::string path = bundle->pathForResource("Localizable", "strings");
            if (!path.empty())
                if (auto read = cf::readPropertyListFile(path); read && read->isDictionary()) loaded = std::move(read);
        }
    }
    return loaded;
}

}  // namespace

const char* shellTextKey(ShellText text) { return entry(text).key; }

std::string shellText(ShellText text) {
    const Entry& e = entry(text);
    const foundation::Value* found = table()->find(e.key);
    // An empty translation is passed over, so a message does not appear blank.
    if (found != nullptr && found->isString() && !found->stringValue().empty()) return found->stringValue();
    return e.english;
}

}  // namespace indesign9
