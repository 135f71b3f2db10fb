#include "osa/RunHandler.h"

#include "osa/ScriptModule.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

namespace osa {
namespace {

int gDepth = 0;

// Whether the module of this file is mapped now by someone else (a module the
// loader could not unload, or a library of the process itself). dlopen would
// answer that module with its globals as they are, so a private copy of the
// file is loaded instead.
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

// Which file a path named when a script was loaded from it: a file written
// anew in its place is loaded anew.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity identityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size,
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// The module's writable memory that the loader does not make read-only after
// relocating (its data and zero-filled data: the script's globals).
struct Span {
    std::byte* start;
    std::size_t size;
};

std::vector<Span> writableSpans(void* handle) {
    link_map* map = nullptr;
    if (::dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr) return {};
    struct Search {
        ElfW(Addr) base;
        ElfW(Addr) page;
        std::vector<Span> spans;
    } search{map->l_addr, static_cast<ElfW(Addr)>(::sysconf(_SC_PAGESIZE)), {}};
    ::dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            auto& s = *static_cast<Search*>(data);
            if (info->dlpi_addr != s.base) return 0;
            // The part of the relocated data that the loader made read-only:
            // whole pages from the start of RELRO to the page its end falls in.
            ElfW(Addr) lockedStart = 0, lockedEnd = 0;
            for (int i = 0; i < info->dlpi_phnum; ++i)
                if (info->dlpi_phdr[i].p_type == PT_GNU_RELRO) {
                    const ElfW(Addr) start = info->dlpi_addr + info->dlpi_phdr[i].p_vaddr;
                    lockedStart = start & ~(s.page - 1);
                    lockedEnd = (start + info->dlpi_phdr[i].p_memsz) & ~(s.page - 1);
                }
            const auto add = [&](ElfW(Addr) start, ElfW(Addr) end) {
                if (end > start) s.spans.push_back({reinterpret_cast<std::byte*>(start), end - start});
            };
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& p = info->dlpi_phdr[i];
                if (p.p_type != PT_LOAD || (p.p_flags & PF_W) == 0) continue;
                const ElfW(Addr) start = info->dlpi_addr + p.p_vaddr;
                const ElfW(Addr) end = start + p.p_memsz;
                if (lockedEnd <= start || lockedStart >= end) {
                    add(start, end);
                } else {
                    add(start, lockedStart);
                    add(lockedEnd, end);
                }
            }
            return 1;
        },
        &search);
    return search.spans;
}

// Copies a module's data to or from its snapshot byte by byte. The data
// holds the module's globals with whatever lies between them (an address
// sanitizer's guard zones among it), so the copy must not go through the
// checked memcpy, nor be turned into one.
__attribute__((no_sanitize("address", "undefined"))) void copyModuleBytes(std::byte* to, const std::byte* from,
                                                                          std::size_t size) {
    volatile std::byte* out = to;
    const volatile std::byte* in = from;
    for (std::size_t i = 0; i < size; ++i) out[i] = in[i];
}

// A script loaded once and kept: before each call its globals are put back
// to what they were right after loading, so no call sees what an earlier
// one left (the fresh state of a script loaded for the call, without
// loading it again).
class ResidentScript {
public:
    ResidentScript(const std::string& path, FileIdentity identity) : identity_(identity) {
        std::string file = path;
        const bool privateCopy = alreadyLoaded(path);
        if (privateCopy) {
            file = copyOfScript(path, error_);
            if (file.empty()) return;
        }
        handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (privateCopy) ::unlink(file.c_str());  // the mapping keeps what it needs
        if (!handle_) {
            const char* why = ::dlerror();
            error_ = why ? why : "cannot load the script";
            return;
        }
        table_ = readTable();
        if (!table_) return;
        spans_ = writableSpans(handle_);
        initial_ = current();
    }
    ~ResidentScript() {
        if (handle_) ::dlclose(handle_);
    }
    ResidentScript(const ResidentScript&) = delete;
    ResidentScript& operator=(const ResidentScript&) = delete;

    bool loaded() const { return table_ != nullptr; }
    const std::string& error() const { return error_; }
    const HandlerTable& table() const { return *table_; }
    const FileIdentity& identity() const { return identity_; }
    bool running() const { return running_ > 0; }

    // Runs `proc` on fresh globals; a call made while another call of this
    // script runs (a nested one) gives the outer call its globals back after.
    bool call(HandlerProc proc, std::int32_t first, std::int32_t second) {
        std::vector<std::byte> outer;
        if (running_ > 0) outer = current();
        write(initial_);
        ++running_;
        struct Restore {
            ResidentScript& script;
            std::vector<std::byte>& outer;
            ~Restore() {
                --script.running_;
                if (!outer.empty()) script.write(outer);
            }
        } restore{*this, outer};
        return proc(first, second);
    }

private:
    const HandlerTable* readTable() {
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
    std::vector<std::byte> current() const {
        std::size_t size = 0;
        for (const Span& s : spans_) size += s.size;
        std::vector<std::byte> bytes(size);
        std::byte* to = bytes.data();
        for (const Span& s : spans_) {
            copyModuleBytes(to, s.start, s.size);
            to += s.size;
        }
        return bytes;
    }
    void write(const std::vector<std::byte>& bytes) {
        const std::byte* from = bytes.data();
        for (const Span& s : spans_) {
            copyModuleBytes(s.start, from, s.size);
            from += s.size;
        }
    }

    FileIdentity identity_;
    void* handle_ = nullptr;
    const HandlerTable* table_ = nullptr;
    std::vector<Span> spans_;
    std::vector<std::byte> initial_;
    int running_ = 0;
    std::string error_;
};

// The scripts loaded so far, by path; a script whose file changed is loaded
// anew once no call of it runs. They stay loaded until the process ends.
std::map<std::string, std::unique_ptr<ResidentScript>>& residentScripts() {
    static auto* scripts = new std::map<std::string, std::unique_ptr<ResidentScript>>();
    return *scripts;
}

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
    struct stat info {};
    if (scriptPath.empty() || ::stat(scriptPath.c_str(), &info) != 0)
        return failure(HandlerOutcome::scriptMissing, "no script at \"" + scriptPath + "\"");
    if (!S_ISREG(info.st_mode))
        return failure(HandlerOutcome::scriptUnloadable, "\"" + scriptPath + "\" is not a file");

    DepthGuard depth;
    const FileIdentity identity = identityOf(info);
    auto& scripts = residentScripts();
    std::unique_ptr<ResidentScript>& slot = scripts[scriptPath];
    std::unique_ptr<ResidentScript> replaced;  // a changed file's module while a call of it still runs
    if (slot != nullptr && slot->identity() != identity && !slot->running()) slot.reset();
    ResidentScript* script = slot.get();
    if (script == nullptr || script->identity() != identity) {
        auto loaded = std::make_unique<ResidentScript>(scriptPath, identity);
        if (!loaded->loaded()) {
            if (slot == nullptr) scripts.erase(scriptPath);
            return failure(HandlerOutcome::scriptUnloadable, loaded->error());
        }
        if (script != nullptr && script->running()) {
            replaced = std::move(loaded);
            script = replaced.get();
        } else {
            slot = std::move(loaded);
            script = slot.get();
        }
    }

    const std::string name = lowerCase(handler);
    const HandlerTable& table = script->table();
    HandlerProc proc = nullptr;
    for (std::uint32_t i = 0; i < table.count; ++i) {
        const HandlerEntry& entry = table.entries[i];
        if (entry.name && entry.handler && name == entry.name) {
            proc = entry.handler;
            break;
        }
    }
    if (!proc) return failure(HandlerOutcome::unknownHandler, "the script has no handler \"" + handler + "\"");

    try {
        HandlerResult result;
        result.outcome = HandlerOutcome::answered;
        result.answer = script->call(proc, first, second);
        return result;
    } catch (const std::exception& e) {
        return failure(HandlerOutcome::handlerError, e.what());
    } catch (...) {
        return failure(HandlerOutcome::handlerError, "an error inside the handler");
    }
}

int handlerCallDepth() { return gDepth; }

}  // namespace osa
