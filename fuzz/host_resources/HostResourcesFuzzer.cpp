// An XTension's bundle resources as the simulated host reads them: the input,
// split at its first NUL, is the bundle's resource file and its nib file.
// The harness opens both through the host's resource-file group, reads every
// string list and nib menu they name, and opens a modeless dialog from each
// dialog resource through a procedure that names it.
//
// Properties: the resource file opens exactly when it is a JSON object, and
// one that does not open leaves no object behind and answers an error; a
// string-list entry is read exactly for the indexes the list has whose entry
// is text, and gives that text; a nib menu listed as an array of texts opens
// with exactly those items, each giving its title (separators aside); a
// menu holds exactly the items the group counts, each readable; a dialog
// opens only from an object resource and closes cleanly; no host string,
// resource object or dialog outlives the run.

#include "FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cf/Bundle.h"
#include "cf/PropertyList.h"
#include "foundation/ProcessReset.h"
#include "qxphost/Diagnostics.h"
#include "qxphost/Host.h"
#include "xdk/DialogGroups.h"
#include "xdk/Kit.h"

namespace {

namespace fs = std::filesystem;

constexpr xdk::CBCode kDialogCode = 0x20000;
std::int32_t gDialogResource = 0;
xdk::ResFileRef gResources = nullptr;

xdk::XTError describeOnly(void* param) {
    auto* m = static_cast<xdk::DialogMessageRec*>(param);
    if (m->message == xdk::dlgmsg::kDescribe) {
        m->result = gDialogResource;
        m->resources = gResources;
    }
    return xdk::kNoErr;
}

// The ids listed under one resource type of the file, as far as they parse.
std::vector<std::int32_t> idsOf(const nlohmann::json& file, const char* type) {
    std::vector<std::int32_t> ids;
    if (!file.is_object() || !file.contains(type) || !file[type].is_object()) return ids;
    for (const auto& [key, value] : file[type].items()) try {
            // Only keys the host can name: an id written as the host writes it.
            const auto id = static_cast<std::int32_t>(std::stol(key));
            if (std::to_string(id) == key) ids.push_back(id);
        } catch (...) {}
    return ids;
}

void writeBundle(const std::string& folder, std::string_view resources, std::string_view nib) {
    const fs::path contents = fs::path(folder) / "Fuzz.xnt" / "Contents";
    fs::create_directories(contents / "Resources");
    cf::writePropertyListFile((contents / "Info.plist").string(),
                              foundation::Value(foundation::Dictionary{{"CFBundleIdentifier", "com.example.fuzz"},
                                                                       {"CFBundlePackageType", "XTNS"}}));
    std::ofstream(contents / "Resources" / "Fuzz.rsrc", std::ios::binary) << resources;
    std::ofstream(contents / "Resources" / "Fuzz.nib", std::ios::binary) << nib;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& home = fuzz::scratchHome();
    const auto [resourceText, nibText] = fuzz::splitAtNul(data, size);
    writeBundle(home, resourceText, nibText);
    FUZZ_CHECK(cf::Bundle::registerBundle(home + "/Fuzz.xnt"));
    {
        qxphost::Host host;
        const auto* strings = reinterpret_cast<const xdk::XTStringGroup*>(host.funcGroup(xdk::group::kXTString));
        const auto* r = reinterpret_cast<const xdk::XTResourceFileGroup*>(host.funcGroup(xdk::group::kXTResourceFile));
        const auto* dialogs = reinterpret_cast<const xdk::XTDialogGroup*>(host.funcGroup(xdk::group::kXTDialog));
        FUZZ_CHECK(strings && r && dialogs);

        xdk::HostStringRef id = xdk::newHostString(*strings, "com.example.fuzz");
        xdk::HostStringRef file = xdk::newHostString(*strings, "Fuzz.rsrc");
        xdk::ResFileRef res = nullptr;
        const xdk::XTError opened = r->openResourceFile(id, file, &res);
        strings->release(id);
        strings->release(file);
        FUZZ_CHECK((opened == xdk::kNoErr) == (res != nullptr));
        const nlohmann::json parsed = nlohmann::json::parse(resourceText, nullptr, false);
        FUZZ_CHECK((res != nullptr) == parsed.is_object());
        if (res != nullptr) {
            for (std::int32_t list : idsOf(parsed, "STR#")) {
                const nlohmann::json& entries = parsed["STR#"][std::to_string(list)];
                const std::int64_t count = entries.is_array() ? static_cast<std::int64_t>(entries.size()) : 0;
                for (std::int64_t index = -1; index <= count + 1 && index <= 64; ++index) {
                    xdk::HostStringRef text = nullptr;
                    const xdk::XTError err = r->getIndString(res, list, static_cast<std::int32_t>(index), &text);
                    const bool isText = index >= 1 && index <= count && entries[index - 1].is_string();
                    FUZZ_CHECK((err == xdk::kNoErr) == isText);
                    FUZZ_CHECK((err == xdk::kNoErr) == (text != nullptr));
                    if (isText && text != nullptr)
                        FUZZ_CHECK(xdk::hostStringToUtf8(*strings, text) == entries[index - 1].get<std::string>());
                    if (text) strings->release(text);
                }
            }
            xdk::HostStringRef nibName = xdk::newHostString(*strings, "Fuzz");
            xdk::NibRef nib = nullptr;
            const xdk::XTError nibErr = r->loadNib(res, nibName, &nib);
            strings->release(nibName);
            FUZZ_CHECK((nibErr == xdk::kNoErr) == (nib != nullptr));
            if (nib != nullptr) {
                const nlohmann::json parsedNib = nlohmann::json::parse(nibText, nullptr, false);
                std::vector<std::int32_t> menus = idsOf(parsedNib, "menus");
                menus.push_back(0);
                for (std::int32_t menuID : menus) {
                    // A menu written as a list of texts, as the nib file's
                    // format has it.
                    const nlohmann::json* items = nullptr;
                    // (idsOf gives only ids whose key is there.)
                    if (menuID != 0 && parsedNib.at("menus").at(std::to_string(menuID)).is_array()) {
                        items = &parsedNib.at("menus").at(std::to_string(menuID));
                        for (const auto& item : *items)
                            if (!item.is_string()) items = nullptr;
                    }
                    xdk::MenuRef menu = nullptr;
                    const bool opens = r->nibMenu(nib, menuID, &menu) == xdk::kNoErr;
                    if (items != nullptr) FUZZ_CHECK(opens);
                    if (!opens) continue;
                    const std::int32_t count = r->menuItemCount(menu);
                    FUZZ_CHECK(count >= 0);
                    if (items != nullptr) FUZZ_CHECK(count == static_cast<std::int32_t>(items->size()));
                    for (std::int32_t i = 0; i < count; ++i) {
                        xdk::HostStringRef title = nullptr;
                        FUZZ_CHECK(r->menuItemText(menu, i, &title) == xdk::kNoErr && title != nullptr);
                        if (items != nullptr) {
                            const std::string wanted = (*items)[static_cast<std::size_t>(i)].get<std::string>();
                            if (wanted != "-") FUZZ_CHECK(xdk::hostStringToUtf8(*strings, title) == wanted);
                        }
                        strings->release(title);
                    }
                    xdk::HostStringRef past = nullptr;
                    FUZZ_CHECK(r->menuItemText(menu, count, &past) != xdk::kNoErr);
                    r->releaseMenu(menu);
                }
                r->releaseNib(nib);
            }
            gResources = res;
            host.callbacks().add(nullptr, xdk::fourCC("FUZZ"), kDialogCode, describeOnly, {}, xdk::kCBActive,
                                 xdk::kPriorityNormal);
            std::vector<std::int32_t> dialogIDs = idsOf(parsed, "DLOG");
            if (dialogIDs.size() > 8) dialogIDs.resize(8);
            for (std::int32_t dialogID : dialogIDs) {
                gDialogResource = dialogID;
                xdk::DialogRef dialog = nullptr;
                const xdk::XTError err = dialogs->openModeless(kDialogCode, &dialog);
                const bool isObject = parsed["DLOG"][std::to_string(dialogID)].is_object();
                FUZZ_CHECK((err == xdk::kNoErr) == isObject);
                if (dialog != nullptr) FUZZ_CHECK(dialogs->closeDialog(dialog) == xdk::kNoErr);
            }
            gResources = nullptr;
            r->closeResourceFile(res);
        }
    }
    FUZZ_CHECK(qxphost::liveHostStringCount() == 0);
    FUZZ_CHECK(qxphost::liveResourceFileObjectCount() == 0);
    foundation::resetProcess();
    return 0;
}
