#include "foundation/SystemNames.h"

#include "foundation/ProcessReset.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace foundation {

namespace {

struct Names {
    std::mutex mutex;
    std::optional<std::string> user, fullUser, computer;  // set by hand; unset means the system's
};

Names& names() {
    static Names n;
    static const ProcessResetRegistration reset{"foundation.system-names", ResetLayer::Foundation,
                                                [] { resetSystemNames(); }};
    return n;
}

std::optional<passwd> passwordEntry(std::string& buffer) {
    passwd entry{};
    passwd* result = nullptr;
    buffer.assign(16384, '\0');
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result) return std::nullopt;
    return entry;
}

std::string systemUserName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    std::string buffer;
    if (auto pw = passwordEntry(buffer); pw && pw->pw_name) return pw->pw_name;
    return "";
}

std::string systemFullUserName() {
    std::string buffer;
    if (auto pw = passwordEntry(buffer); pw && pw->pw_gecos) {
        std::string gecos = pw->pw_gecos;
        gecos = gecos.substr(0, gecos.find(','));
        if (!gecos.empty()) return gecos;
    }
    return systemUserName();
}

std::string systemComputerName() {
    char host[HOST_NAME_MAX + 1] = {};
    if (gethostname(host, sizeof host - 1) != 0) return "";
    return host;
}

}  // namespace

std::string userName() {
    auto& n = names();
    std::lock_guard lock(n.mutex);
    return n.user ? *n.user : systemUserName();
}

std::string fullUserName() {
    auto& n = names();
    std::lock_guard lock(n.mutex);
    if (n.fullUser) return *n.fullUser;
    return n.user ? *n.user : systemFullUserName();
}

std::string computerName() {
    auto& n = names();
    std::lock_guard lock(n.mutex);
    return n.computer ? *n.computer : systemComputerName();
}

void setUserName(std::string name) {
    auto& n = names();
    std::lock_guard lock(n.mutex);
    n.user = std::move(name);
}

void setFullUserName(std::string name) {
    auto& n = names();
    std::lock_guard lock(n.mutex);
    n.fullUser = std::move(name);
}

void setComputerName(std::string name) {
    auto& n = names();
    std::lock_guard lock(n.mutex);
    n.computer = std::move(name);
}

void resetSystemNames() {
    auto& n = names();
    std::lock_guard lock(n.mutex);
    n.user.reset();
    n.fullUser.reset();
    n.computer.reset();
}

}  // namespace foundation
