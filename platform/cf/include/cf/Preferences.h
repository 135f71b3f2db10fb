#pragma once
// The per-user preference store. Each domain (normally a bundle identifier)
// is one dictionary, kept in memory once touched and stored in
// "$HOME/Library/Preferences/<domain>.plist" when synchronised.
//
// - HOME is read when a domain is first touched, and that file stays the
//   domain's file until the process is reset (foundation::resetProcess).
// - The file is read lazily, on the first read or write of the domain.
// - A file that is not a readable property list with a dictionary at its root
//   (readPropertyListFile refuses one it could not write back) is treated as
//   absent, and the defaults are used. Before a synchronise replaces such a file it is
//   moved aside to "<domain>.plist.unreadable" (".unreadable.1", ... when that
//   name is taken), so nothing is lost silently.
// - appSynchronize() writes a domain that was changed since its last write
//   (XML, atomically, creating the folders). A domain without changes is
//   instead dropped from memory, so the next read picks up what is on disk.
// - Domain names that cannot be a file name ("", ".", "..", a "/" or NUL in
//   them) live in memory only; synchronising them fails.
// All functions are safe to call from several threads.

#include "foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace cf {

class Preferences {
public:
    // Stands for the running application's own domain: the identifier of the
    // main bundle (Bundle::mainBundle()), or the program's name without one.
    static constexpr const char* currentApplication = "kCFPreferencesCurrentApplication";

    static std::optional<foundation::Value> copyAppValue(const std::string& key, const std::string& domain);
    // std::nullopt (or a Null value) removes the key.
    static void setAppValue(const std::string& key, std::optional<foundation::Value> value, const std::string& domain);
    static bool appSynchronize(const std::string& domain);
    // Hands a key's value back instead of copying it, for a caller that had
    // just handed it in (moved) to be written: a domain without unsaved
    // changes no longer keeps the value in memory, and reads it from its file
    // when it is asked for again or a later write needs it. A domain with
    // unsaved changes, or none written to its file by this process, keeps the
    // value and hands back a copy, as copyAppValue does.
    static std::optional<foundation::Value> takeAppValue(const std::string& key, const std::string& domain);
    // Keys currently set in the domain, in sorted order.
    static std::vector<std::string> copyKeyList(const std::string& domain);
    // Number of appSynchronize() calls for the domain since the last reset.
    static int synchronizeCount(const std::string& domain);
    // $HOME/Library/Preferences/<domain>.plist; empty for a domain name that
    // cannot be a file name.
    static std::string fileForDomain(const std::string& domain);
    // Forgets every domain and count, so that the next touch reads HOME again.
    // Registered with foundation::resetProcess, which is how tests reach it.
    static void resetForTesting();
};

}  // namespace cf
