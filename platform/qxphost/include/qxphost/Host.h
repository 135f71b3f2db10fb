#pragma once
// The simulated QuarkXPress: one per process. It loads XTension bundles with
// dlopen (from the "XTensions" folder of its application folder or by path),
// brings them up through the activation and setup records, serves their
// function groups and those of the six XTensions that ship with it, keeps
// their callback registrations, builds its menu bar with theirs, tells them
// about language changes and unloads them with the deactivate callback.
//
// Everything it is asked and everything it calls is recorded in trace().

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qxphost/CallbackRegistry.h"
#include "qxphost/HostProfile.h"
#include "qxphost/OtherXTensions.h"
#include "qxphost/PrintSetup.h"
#include "qxphost/Trace.h"
#include "xdk/Activation.h"
#include "xdk/FuncGroups.h"
#include "xdk/Types.h"

namespace cocoa {
class Menu;
}

namespace qxphost {

class HostDocuments;
class HostPrint;
class HostMenus;
class HostDialogs;

struct HostOptions {
    // A key of the profile table ("2016", "2015", "10"); the default profile
    // when empty.
    std::string version;
    // The simulated application folder; "$HOME/Applications/<product name>"
    // when empty.
    std::string applicationFolder;
    // Other XTensions disabled in this host, by name or identifier.
    std::set<std::string> withheldXTensions;
    // Host function groups this host does not offer (to see an XTension
    // refuse when one is missing).
    std::set<xdk::GroupID> withheldGroups;
    // The printers; the first is current. Unset: one PostScript printer
    // (defaultPrinter()); empty: no printer at all.
    std::optional<std::vector<Printer>> printers;
    // The output styles; unset: defaultOutputStyles().
    std::optional<std::vector<OutputStyleDefinition>> outputStyles;
    xdk::LanguageID language = xdk::kLanguageEnglish;
    // How many dialog callback codes the host hands out in all (hooks
    // callback of the older interface); unset: as many as asked for.
    std::optional<int> dialogCodeLimit;
    // The host's preferences folder (files the preferences-file group opens
    // by name); "$HOME/Library/Preferences/Quark/<product name>" when empty.
    std::string preferencesFolder;
};

struct LoadResult {
    enum class Status { Loaded, NotABundle, AlreadyLoaded, NoModule, OpenFailed, NoEntryPoint, Refused };
    Status status = Status::NotABundle;
    xdk::XTError answer = xdk::kNoErr;  // the XTension's answer when it refused
    std::string bundlePath;
    std::string message;  // why it did not load
    bool loaded() const { return status == Status::Loaded; }
};

struct LoadedXTension {
    std::string bundlePath;
    std::string bundleIdentifier;
    std::string modulePath;
    xdk::OSType xtID = 0;
};

class Host {
public:
    explicit Host(HostOptions options = {});
    ~Host();  // unloads every XTension
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The running host; nullptr when none.
    static Host* current();

    const HostProfile& profile() const;
    const HostOptions& options() const;
    std::string applicationFolder() const;
    std::string xtensionsFolder() const;

    // Loads every bundle folder in the XTensions folder, in name order.
    std::vector<LoadResult> loadXTensions();
    // The same for another folder.
    std::vector<LoadResult> loadXTensionsIn(const std::string& folder);
    LoadResult loadXTension(const std::string& bundlePath);
    // An XTension linked into this process (tests): the bundle supplies the
    // identifier and resources, and `entry` stands for its module's
    // exported entry point.
    LoadResult loadXTension(const std::string& bundlePath, xdk::ActivateProc entry);
    // Calls the XTension's deactivate callback and forgets everything it
    // registered. Unknown identifiers are ignored.
    void unloadXTension(xdk::OSType xtID);
    void unloadAll();
    std::vector<LoadedXTension> loadedXTensions() const;

    // Builds the menu bar and lets every XTension add to it (callback 6,
    // then 7). The item with tag 2 holds the Utilities submenu.
    void buildMenus();
    // Lets XTensions update their items (callback 7), as before a menu shows.
    void updateMenus();
    // The menu bar; nullptr before buildMenus().
    cocoa::Menu* mainMenu() const;

    // Changes the interface language and tells every XTension (callback 5).
    void setLanguage(xdk::LanguageID language);
    xdk::LanguageID language() const;

    // File > Print for the current layout, as the user starts it.
    xdk::XTError printFromMenu();

    std::string preferencesFolder() const;
    // Errors XTensions reported through the error group, in order.
    const std::vector<xdk::XTError>& reportedErrors() const;
    // The dialog callback codes handed out to an XTension, in order.
    std::vector<xdk::CBCode> dialogCodes(xdk::OSType xtID) const;

    HostDocuments& documents();
    // Host dialogs of the XTensions (DialogGroups.h), and their resources.
    HostDialogs& dialogs();
    HostPrint& printing();

    Trace& trace();
    CallbackRegistry& callbacks();
    const OtherXTensionTable& otherXTensions() const;
    // Problems the host reported (load failures and the like), in order.
    const std::vector<std::string>& messages() const;

    // The function-group table of a host or other-XTension group, as a
    // setup record would hand it out; nullptr when not offered.
    const xdk::FuncGroupHeader* funcGroup(xdk::GroupID id) const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace qxphost
