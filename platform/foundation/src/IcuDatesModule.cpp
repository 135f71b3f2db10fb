// Finding and loading the module of the dates only ICU writes (IcuDates.h).

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "IcuDates.h"

namespace foundation::icudates {

namespace {

// Beside the library this code is in, wherever that was loaded from.
std::string modulePath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&functions), &info) == 0 || info.dli_fname == nullptr)
        return kModuleFileName;
    const std::string self = info.dli_fname;
    const auto slash = self.rfind('/');
    return slash == std::string::npos ? std::string(kModuleFileName) : self.substr(0, slash + 1) + kModuleFileName;
}

const Functions& load() {
    const std::string path = modulePath();
    // Kept for the life of the process: its formatters are kept too.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        throw std::runtime_error("cannot load the date formatting module " + path + ": " + (why ? why : "unknown"));
    }
    using EntryPoint = const Functions* (*)();
    auto* entry = reinterpret_cast<EntryPoint>(dlsym(module, kEntryPointName));
    const Functions* table = entry ? entry() : nullptr;
    if (table == nullptr) throw std::runtime_error("the date formatting module " + path + " has no " + kEntryPointName);
    return *table;
}

}  // namespace

const Functions& functions() {
    static const Functions& table = load();
    return table;
}

}  // namespace foundation::icudates
