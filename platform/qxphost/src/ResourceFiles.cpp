// An XTension's resource file and interface file (JSON files in its bundle's
// Resources folder), nib menus, and the host's alerts: the resource-file
// and alert groups.

#include "ResourceFiles.h"

#include <atomic>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "DialogModel.h"
#include "GroupTables.h"
#include "HostImpl.h"
#include "HostObjects.h"
#include "automation/User.h"
#include "cf/Bundle.h"
#include "foundation/FourCharCode.h"
#include "foundation/Path.h"
#include "foundation/Strings.h"

namespace qxphost {

namespace {

// Counts the resource files, nibs and menus handed to callers and not yet given back. Each
// function that creates one adds one and its matching release takes one off, so a new kind of
// object needs both halves or liveResourceFileObjectCount drifts.
std::atomic<int> gLiveObjects{0};

// The dialog core of the current host, or nullptr when no host is running. Callers test the result
// each time, because a reference may be closed after the host has gone.
HostDialogs* core() {
    Host* h = Host::current();
    return h ? &h->impl().dialogs : nullptr;
}

// A null reference stands for the current resource file. The result can still be null, with no
// host or no current file; findResource accepts that, while loadNib has to test for it.
xdk::ResFileRef orCurrent(xdk::ResFileRef res) {
    if (res != nullptr) return res;
    HostDialogs* c = core();
    return c ? c->currentResourceFile() : nullptr;
}

// The JSON object in a file; a missing or unreadable file, or one that is not
// an object, gives a discarded value.
nlohmann::json readJsonObject(const std::string& path, bool& exists) {
    std::ifstream in(path, std::ios::binary);
    // Set from whether the file could be opened, before any parsing, so callers can answer "not
    // found" for a missing file and "bad parameter" for one whose content is wrong.
    exists = static_cast<bool>(in);
    if (!exists) return nlohmann::json(nlohmann::json::value_t::discarded);
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: malformed text comes back as a discarded value
    // instead of throwing through the function tables.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return nlohmann::json(nlohmann::json::value_t::discarded);
    return parsed;
}

// The id a resource key names: only the decimal text of an id in range,
// as findResource writes it.
std::optional<std::int32_t> resourceIdOfKey(const std::string& key) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    // from_chars takes "007" whole and yields 7, so only the comparison with the rewritten text
    // refuses it; "-0" fails the same way, since 0 is written "0". Trailing characters are caught
    // by the end pointer and a number past 32 bits by the error code.
    if (error != std::errc() || end != key.data() + key.size() || std::to_string(id) != key) return std::nullopt;
    return id;
}

// A "-" becomes an entry with an empty title and its second field set, which is how a separator is
// kept. Items that are not text are dropped and later ones move up: ["Open", 5, "-"] gives two
// entries, with the separator at index 1.
std::vector<MenuEntry> menuEntries(const nlohmann::json& items) {
    std::vector<MenuEntry> out;
    for (const auto& item : items) {
        if (!item.is_string()) continue;
        const std::string title = item.get<std::string>();
        out.push_back(MenuEntry{title == "-" ? std::string() : title, title == "-"});
    }
    return out;
}

// ---- resource files ----

xdk::XTError openResourceFile(xdk::HostStringRef bundleID, xdk::HostStringRef fileName, xdk::ResFileRef* out) {
    if (out == nullptr || fileName == nullptr) return xdk::kXTErrBadParameter;
    auto bundle = cf::Bundle::withIdentifier(utf8Of(bundleID));
    if (!bundle) return xdk::kXTErrNotFound;
    const std::string name = utf8Of(fileName);
    const std::string path =
        bundle->pathForResource(foundation::withoutPathExtension(name), foundation::pathExtension(name));
    if (path.empty()) return xdk::kXTErrNotFound;
    bool exists = false;
    nlohmann::json resources = readJsonObject(path, exists);
    if (resources.is_discarded()) return exists ? xdk::kXTErrBadParameter : xdk::kXTErrNotFound;
    ++gLiveObjects;
    *out = new xdk::XTResFile{bundle->identifier(), bundle->resourcesPath(), name, std::move(resources)};
    // Opening a resource file makes it the current one.
    if (HostDialogs* c = core()) c->useResourceFile(*out);
    return xdk::kNoErr;
}

void closeResourceFile(xdk::ResFileRef res) {
    if (res == nullptr) return;
    // The dialog core is told first, while the reference still points to a live object; deleting
    // first would leave it working with a dangling pointer.
    if (HostDialogs* c = core()) c->forgetResourceFile(res);
    --gLiveObjects;
    delete res;
}

xdk::ResFileRef currentResourceFile() {
    HostDialogs* c = core();
    return c ? c->currentResourceFile() : nullptr;
}

void useResourceFile(xdk::ResFileRef res) {
    if (HostDialogs* c = core()) c->useResourceFile(res);
}

// Strings in a list are counted from 1, so index 1 reads element 0, and for a list of three both 0
// and 4 are not found. The test for an index below 1 comes before the cast to an unsigned type,
// where a negative index would turn into a huge one.
xdk::XTError getIndString(xdk::ResFileRef res, std::int32_t listID, std::int32_t index, xdk::HostStringRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    const nlohmann::json* list = findResource(orCurrent(res), "STR#", listID);
    if (list == nullptr || !list->is_array() || index < 1 || static_cast<std::size_t>(index) > list->size())
        return xdk::kXTErrNotFound;
    const nlohmann::json& entry = (*list)[static_cast<std::size_t>(index - 1)];
    if (!entry.is_string()) return xdk::kXTErrNotFound;
    *out = makeHostString(foundation::utf16FromUtf8(entry.get<std::string>()));
    return xdk::kNoErr;
}

// The type code is turned into its four-character text because the resource file's JSON keys its
// types by that text.
bool hasResource(xdk::ResFileRef res, xdk::OSType type, std::int32_t id) {
    return findResource(orCurrent(res), foundation::fourCCToString(type), id) != nullptr;
}

xdk::XTError loadNib(xdk::ResFileRef res, xdk::HostStringRef name, xdk::NibRef* out) {
    res = orCurrent(res);
    if (res == nullptr || out == nullptr || name == nullptr) return xdk::kXTErrBadParameter;
    const std::string file = utf8Of(name);
    // The name is joined to the resource folder as it stands, so one holding a slash could lead to
    // a file outside that folder.
    if (file.empty() || file.find('/') != std::string::npos) return xdk::kXTErrBadParameter;
    bool exists = false;
    const nlohmann::json nib = readJsonObject(res->folder + "/" + file + ".nib", exists);
    if (nib.is_discarded()) return exists ? xdk::kXTErrBadParameter : xdk::kXTErrNotFound;
    // Held by a unique_ptr until the menus are read, so an exception on the way frees the nib. It
    // is counted and passed to the caller only at the end, and the caller gives it back with
    // releaseNib.
    auto result = std::make_unique<xdk::XTNib>();
    // A nib without a "menus" object is still loaded; it simply has no menus, and nibMenu then
    // answers not found for any id.
    if (auto menus = nib.find("menus"); menus != nib.end() && menus->is_object())
        for (const auto& [key, items] : menus->items()) {
            // Resources are found by their id as written, so a menu's key
            // counts only when it is exactly that: " 7", "+7", "007" or a
            // number past the id's range name no menu.
            const auto id = resourceIdOfKey(key);
            if (!id || !items.is_array()) continue;
            result->menus[*id] = menuEntries(items);
        }
    ++gLiveObjects;
    *out = result.release();
    return xdk::kNoErr;
}

void releaseNib(xdk::NibRef nib) {
    if (nib == nullptr) return;
    --gLiveObjects;
    delete nib;
}

// The new menu starts with the entries of the nib's menu and the value -1, meaning no entry is
// chosen. It is counted apart from the nib and must be given back with releaseMenu.
xdk::XTError nibMenu(xdk::NibRef nib, std::int32_t menuID, xdk::MenuRef* out) {
    if (nib == nullptr || out == nullptr) return xdk::kXTErrBadParameter;
    auto it = nib->menus.find(menuID);
    if (it == nib->menus.end()) return xdk::kXTErrNotFound;
    ++gLiveObjects;
    *out = new xdk::XTMenu{it->second, -1};
    return xdk::kNoErr;
}

void releaseMenu(xdk::MenuRef menu) {
    if (menu == nullptr) return;
    --gLiveObjects;
    delete menu;
}

std::int32_t menuItemCount(xdk::MenuRef menu) { return menu ? static_cast<std::int32_t>(menu->entries.size()) : 0; }

// Entries are counted from 0 here, unlike the strings of getIndString. A separator is a valid
// index and gives empty text.
xdk::XTError menuItemText(xdk::MenuRef menu, std::int32_t index, xdk::HostStringRef* out) {
    if (menu == nullptr || out == nullptr || index < 0 || static_cast<std::size_t>(index) >= menu->entries.size())
        return xdk::kXTErrBadParameter;
    *out = makeHostString(foundation::utf16FromUtf8(menu->entries[index].title));
    return xdk::kNoErr;
}

// An index of -1 appends, and so does an index equal to the count. With three entries, 0 puts the
// new one first, 3 or -1 puts it last, and 4 is refused.
xdk::XTError insertMenuItem(xdk::MenuRef menu, std::int32_t index, xdk::HostStringRef title) {
    if (menu == nullptr || index < -1 || index > static_cast<std::int32_t>(menu->entries.size()))
        return xdk::kXTErrBadParameter;
    // A null title makes a separator, whereas an empty title makes an ordinary entry with no text.
    MenuEntry entry{title ? utf8Of(title) : std::string(), title == nullptr};
    menu->entries.insert(index < 0 ? menu->entries.end() : menu->entries.begin() + index, entry);
    return xdk::kNoErr;
}

// The index must name an existing entry, so the count itself, which insertMenuItem accepts, is
// refused here; erasing at the end would be undefined.
xdk::XTError deleteMenuItem(xdk::MenuRef menu, std::int32_t index) {
    if (menu == nullptr || index < 0 || index >= static_cast<std::int32_t>(menu->entries.size()))
        return xdk::kXTErrBadParameter;
    menu->entries.erase(menu->entries.begin() + index);
    return xdk::kNoErr;
}

// -1 is allowed and clears the choice; it is also the value a menu from nibMenu begins with.
xdk::XTError setMenuValue(xdk::MenuRef menu, std::int32_t index) {
    if (menu == nullptr || index < -1 || index >= static_cast<std::int32_t>(menu->entries.size()))
        return xdk::kXTErrBadParameter;
    menu->value = index;
    return xdk::kNoErr;
}

// ---- alerts ----

automation::AlertStyle styleOf(const std::string& kind) {
    if (kind == "stop") return automation::AlertStyle::critical;
    if (kind == "note") return automation::AlertStyle::informational;
    // Any other word, including a misspelt kind in a resource, is shown as a caution.
    return automation::AlertStyle::warning;
}

// Gives the word a resource would use for the kind, so showAlert and resourceAlert both choose
// their style through styleOf.
const char* kindName(std::int16_t kind) {
    switch (kind) {
        case xdk::kAlertStop: return "stop";
        case xdk::kAlertNote: return "note";
        default: return "caution";
    }
}

xdk::XTError showAlert(std::int16_t kind, xdk::HostStringRef text, xdk::HostStringRef detail, std::int32_t,
                       std::int32_t* outButton) {
    // Checked before kindName, whose default would otherwise turn an unknown kind into a caution.
    if (kind != xdk::kAlertStop && kind != xdk::kAlertNote && kind != xdk::kAlertCaution)
        return xdk::kXTErrBadParameter;
    automation::AlertRecord record;
    record.messageText = utf8Of(text);
    record.informativeText = utf8Of(detail);
    record.buttons = {"OK"};
    record.style = styleOf(kindName(kind));
    const std::size_t index = automation::User::shared().takeAlertAnswer(std::move(record));
    // The answer is an index from 0, while callers are told button numbers from 1: the single OK
    // button, index 0, is reported as 1. A caller that does not care may pass null.
    if (outButton) *outButton = static_cast<std::int32_t>(index + 1);
    return xdk::kNoErr;
}

// The alert text with every "^0" replaced by the parameter, in one pass.
std::string withParameter(const std::string& text, const std::string& param) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test keeps a "^" at the very end as plain text. The inserted parameter is not
        // scanned again, so "Delete ^0?" with "a^0" gives "Delete a^0?" and cannot expand without
        // end.
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] == '0') {
            out += param;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

xdk::XTError resourceAlert(xdk::ResFileRef res, std::int32_t alertID, xdk::HostStringRef param,
                           std::int32_t* outButton) {
    const nlohmann::json* alert = findResource(orCurrent(res), "ALRT", alertID);
    if (alert == nullptr || !alert->is_object()) return xdk::kXTErrNotFound;
    automation::AlertRecord record;
    record.messageText = withParameter(textMember(*alert, "text"), utf8Of(param));
    // An alert without a kind counts as a caution, the same result styleOf gives for an unknown
    // word.
    record.style = styleOf(textMember(*alert, "kind", "caution"));
    if (auto buttons = alert->find("buttons"); buttons != alert->end() && buttons->is_array())
        for (const auto& b : *buttons)
            if (b.is_string()) record.buttons.push_back(b.get<std::string>());
    // Without any usable button the alert gets an OK button, so there is one to answer with. A
    // list such as [5, "Cancel"] needs no such help: the number is skipped and "Cancel" becomes
    // button 1.
    if (record.buttons.empty()) record.buttons = {"OK"};
    const std::size_t index = automation::User::shared().takeAlertAnswer(std::move(record));
    if (outButton) *outButton = static_cast<std::int32_t>(index + 1);
    return xdk::kNoErr;
}

void systemBeep(std::int16_t) { automation::User::shared().recordBeep(); }

// Fills in a table's group id and its size in bytes from the group's own struct, so the two cannot
// disagree with the table they head.
template <class G>
constexpr xdk::FuncGroupHeader header() {
    return {G::kGroupID, sizeof(G)};
}

// The functions are matched to the struct's fields by position, so this order must follow the
// order in XTResourceFileGroup; two neighbours of the same signature could be swapped without a
// compile error.
const xdk::XTResourceFileGroup kResourceFiles{header<xdk::XTResourceFileGroup>(),
                                              openResourceFile,
                                              closeResourceFile,
                                              currentResourceFile,
                                              useResourceFile,
                                              getIndString,
                                              hasResource,
                                              loadNib,
                                              releaseNib,
                                              nibMenu,
                                              releaseMenu,
                                              menuItemCount,
                                              menuItemText,
                                              insertMenuItem,
                                              deleteMenuItem,
                                              setMenuValue};

const xdk::XTAlertGroup kAlerts{header<xdk::XTAlertGroup>(), showAlert, resourceAlert, systemBeep};

}  // namespace

std::string textMember(const nlohmann::json& resource, const char* key, const std::string& fallback) {
    if (!resource.is_object()) return fallback;
    const auto it = resource.find(key);
    // The type is tested before the text is taken, because asking the JSON library for a string
    // from another type throws.
    return it != resource.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A type maps either to an object keyed by the decimal id, where 128 is found under "128", or to
// an array of bare ids. In the second case the result points to the number itself, so callers test
// the shape they need. The pointer leads into the file's own JSON and ends with closeResourceFile.
const nlohmann::json* findResource(xdk::ResFileRef res, const std::string& type, std::int32_t id) {
    if (res == nullptr || !res->resources.is_object()) return nullptr;
    auto ofType = res->resources.find(type);
    if (ofType == res->resources.end()) return nullptr;
    // Pictures may be listed by id alone.
    if (ofType->is_array()) {
        // Compared in 64 bits: narrowed to 32, an entry of 4294967424 would be taken for id 128.
        for (const auto& entry : *ofType)
            if (entry.is_number_integer() && entry.get<std::int64_t>() == id) return &entry;
        return nullptr;
    }
    if (!ofType->is_object()) return nullptr;
    auto it = ofType->find(std::to_string(id));
    return it == ofType->end() ? nullptr : &*it;
}

int liveResourceFileObjectCount() { return gLiveObjects; }

// The tables are constants that live as long as the program, so the returned pointer may be kept.
// nullptr means the id belongs to neither of them.
const xdk::FuncGroupHeader* resourceFileFuncGroup(xdk::GroupID id) {
    for (const xdk::FuncGroupHeader* h : {&kResourceFiles.header, &kAlerts.header})
        if (h->groupID == id) return h;
    return nullptr;
}

}  // namespace qxphost
