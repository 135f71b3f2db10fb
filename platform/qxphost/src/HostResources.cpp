// String tables of an XTension's bundle: "<name>.strings" files in the
// bundle's resources, each a property-list dictionary of key to text.

#include <atomic>

#include "HostObjects.h"
#include "cf/Bundle.h"
#include "cf/PropertyList.h"
#include "foundation/Path.h"
#include "foundation/Strings.h"

namespace qxphost {

namespace {

std::atomic<int> gLiveResources{0};

// Only the bundle is looked up here; the string map starts empty until loadStringTable fills it.
// The caller owns the object and gives it back through closeResources, which lowers the count
// raised here.
xdk::XTError openBundleResources(xdk::HostStringRef bundleID, xdk::XTResRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    auto bundle = cf::Bundle::withIdentifier(utf8Of(bundleID));
    if (!bundle) return xdk::kXTErrNotFound;
    ++gLiveResources;
    *out = new xdk::XTResources{bundle, {}};
    return xdk::kNoErr;
}

// Loads add up in one object: keys from earlier tables stay, and a key present in both takes the
// later text. Each failure returns before the loop, so the strings already held are left as they
// were.
xdk::XTError loadStringTable(xdk::XTResRef res, xdk::HostStringRef tableName) {
    if (res == nullptr || !res->bundle) return xdk::kXTErrBadParameter;
    // "Master.strings" is the resource "Master" of type "strings".
    const std::string file = utf8Of(tableName);
    const std::string path =
        res->bundle->pathForResource(foundation::withoutPathExtension(file), foundation::pathExtension(file));
    if (path.empty()) return xdk::kXTErrNotFound;
    auto table = cf::readPropertyListFile(path);
    if (!table || !table->isDictionary()) return xdk::kXTErrBadParameter;
    // Values that are not text, such as a nested dictionary, are passed over without failing the
    // load.
    for (const auto& [key, value] : table->dictionaryValue())
        if (value.isString()) res->strings[key] = value.stringValue();
    return xdk::kNoErr;
}

// The text found is handed out as a new host string, which the caller must release and which
// outlives closeResources. An unknown key leaves the caller's pointer untouched.
xdk::XTError copyString(xdk::XTResRef res, xdk::HostStringRef key, xdk::HostStringRef* out) {
    if (res == nullptr || out == nullptr) return xdk::kXTErrBadParameter;
    auto it = res->strings.find(utf8Of(key));
    if (it == res->strings.end()) return xdk::kXTErrNotFound;
    *out = makeHostString(foundation::utf16FromUtf8(it->second));
    return xdk::kNoErr;
}

void closeResources(xdk::XTResRef res) {
    if (res == nullptr) return;
    --gLiveResources;
    delete res;
}

}  // namespace

int liveResourceCount() { return gLiveResources; }

const xdk::XTXRMGroup& resourceGroup() {
    static const xdk::XTXRMGroup table{{xdk::group::kXTXRM, sizeof(xdk::XTXRMGroup)},
                                       openBundleResources,
                                       loadStringTable,
                                       copyString,
                                       closeResources};
    return table;
}

}  // namespace qxphost
