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

// What the password database says of the process's user: read at the first
// question and kept, since each reading opens and parses the database (some
// seven system calls) and output file names ask for the user per document.
struct PasswordNames {
    std::string name;
    std::string gecos;
};

struct Names {
    std::mutex mutex;
    std::optional<std::string> user, fullUser, computer;   // set by hand; unset means the system's
    std::optional<std::optional<PasswordNames>> password;  // read once; inner nothing: no entry
};

Names& names() {
    static Names n;
    static const ProcessResetRegistration reset{"foundation.system-names", ResetLayer::Foundation,
                                                [] { resetSystemNames(); }};
    return n;
}

// Called with the names' mutex held.
const std::optional<PasswordNames>& passwordNames(Names& n) {
    if (!n.password) {
        passwd entry{};
        passwd* result = nullptr;
        std::string buffer(16384, '\0');
        if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result)
            n.password.emplace(std::nullopt);
        else
            n.password.emplace(
                PasswordNames{result->pw_name ? result->pw_name : "", result->pw_gecos ? result->pw_gecos : ""});
    }
    return *n.password;
}

std::string systemUserName(Names& n) {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const auto& pw = passwordNames(n)) return pw->name;
    return "";
}

std::string systemFullUserName(Names& n) {
    if (const auto& pw = passwordNames(n)) {
        std::string gecos = pw->gecos.substr(0, pw->gecos.find(','));
        if (!gecos.empty()) return gecos;
    }
    return systemUserName(n);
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
    return n.user ? *n.user : systemUserName(n);
}

std::string fullUserName() {
    auto& n = names();
    std::lock_guard lock(n.mutex);
    if (n.fullUser) return *n.fullUser;
    return n.user ? *n.user : systemFullUserName(n);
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
    n.password.reset();
}

}  // namespace foundation
