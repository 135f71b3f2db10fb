#include "osa/RunHandler.h"

#include "osa/ScriptModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <system_error>

namespace osa {
namespace {

int gDepth = 0;

// Whether the module of this file is mapped now: loaded by a call still
// running (a nested call of the same script), or one the loader could not
// unload. dlopen would answer that module with its globals as they are, so
// the call loads a copy of the file instead.
bool alreadyLoaded(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    ::dlclose(handle);
    return true;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A private copy of the script file; empty on failure.
std::string copyOfScript(const std::string& scriptPath, std::string& error) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = "/tmp";
    std::string pattern = (folder / "osa-script-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = "cannot make a copy of the script";
        return {};
    }
    ::close(fd);
    std::filesystem::copy_file(scriptPath, pattern, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
        ::unlink(pattern.c_str());
        error = "cannot copy the script: " + ec.message();
        return {};
    }
    return pattern;
}

// One loaded copy of a script, unloaded when the call ends.
class LoadedScript {
public:
    LoadedScript(const std::string& path, bool privateCopy) {
        std::string file = path;
        if (privateCopy) {
            file = copyOfScript(path, error_);
            if (file.empty()) return;
        }
        handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (privateCopy) ::unlink(file.c_str());  // the mapping keeps what it needs
        if (!handle_) {
            const char* why = ::dlerror();
            error_ = why ? why : "cannot load the script";
        }
    }
    ~LoadedScript() {
        if (handle_) ::dlclose(handle_);
    }
    LoadedScript(const LoadedScript&) = delete;
    LoadedScript& operator=(const LoadedScript&) = delete;

    const std::string& error() const { return error_; }

    const HandlerTable* table() {
        if (!handle_) return nullptr;
        auto entry = reinterpret_cast<const HandlerTable* (*)()>(::dlsym(handle_, kScriptEntryName));
        if (!entry) {
            error_ = "the file is no compiled script (no handler table)";
            return nullptr;
        }
        const HandlerTable* t = entry();
        if (!t || t->version != kHandlerTableVersion || (t->count > 0 && !t->entries)) {
            error_ = "the script's handler table is not readable";
            return nullptr;
        }
        return t;
    }

private:
    void* handle_ = nullptr;
    std::string error_;
};

struct DepthGuard {
    DepthGuard() { ++gDepth; }
    ~DepthGuard() { --gDepth; }
};

HandlerResult failure(HandlerOutcome outcome, std::string error) {
    HandlerResult result;
    result.outcome = outcome;
    result.error = std::move(error);
    return result;
}

}  // namespace

HandlerResult runHandler(const std::string& scriptPath, const std::string& handler, std::int32_t first,
                         std::int32_t second) {
    std::error_code ec;
    if (scriptPath.empty() || !std::filesystem::exists(scriptPath, ec))
        return failure(HandlerOutcome::scriptMissing, "no script at \"" + scriptPath + "\"");
    if (!std::filesystem::is_regular_file(scriptPath, ec))
        return failure(HandlerOutcome::scriptUnloadable, "\"" + scriptPath + "\" is not a file");

    DepthGuard depth;
    LoadedScript script(scriptPath, alreadyLoaded(scriptPath));
    const HandlerTable* table = script.table();
    if (!table) return failure(HandlerOutcome::scriptUnloadable, script.error());

    const std::string name = lowerCase(handler);
    HandlerProc proc = nullptr;
    for (std::uint32_t i = 0; i < table->count; ++i) {
        const HandlerEntry& entry = table->entries[i];
        if (entry.name && entry.handler && name == entry.name) {
            proc = entry.handler;
            break;
        }
    }
    if (!proc) return failure(HandlerOutcome::unknownHandler, "the script has no handler \"" + handler + "\"");

    try {
        HandlerResult result;
        result.outcome = HandlerOutcome::answered;
        result.answer = proc(first, second);
        return result;
    } catch (const std::exception& e) {
        return failure(HandlerOutcome::handlerError, e.what());
    } catch (...) {
        return failure(HandlerOutcome::handlerError, "an error inside the handler");
    }
}

int handlerCallDepth() { return gDepth; }

}  // namespace osa
