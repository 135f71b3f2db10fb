#pragma once
// Loads interface files: JSON resources that list objects, windows with
// their views, menus, and the outlets and actions to connect (the format is
// described in docs/interface-files.md).
//
// Classes are made through factories registered by name; the stand-in's
// own classes ("Window", "Button", ...) are registered from the start, and
// a product registers its controllers and custom views:
//
//   cocoa::InterfaceLoader::registerClass("ExportWindow",
//       [] { return ExportWindow::sharedInstance(); });   // may be a singleton
//
// Loading fails, connecting nothing and waking nothing, when the file is
// missing or not valid JSON, has a member of the wrong type or value, names
// an unknown class, refers to an unknown id, or connects an outlet or action
// the object does not declare (see Object::declareConnections) or to an
// object of the wrong kind. The error names the file and, for a bad member,
// its place ("Lotvane9.json: windows[0](mainWindow).views[2](printButton).frame:
// must be [x, y, width, height]"). On success
// every object the file made is kept alive by the application, the
// connections are made, and awakeFromNib is sent to each object in the
// file's order and last to the owner.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cocoa/Object.h"

namespace cocoa {

class Menu;
class Window;

struct InterfaceLoadResult {
    bool ok = false;
    std::string error;
    // Every object of the file by id (the owner under "owner").
    std::map<std::string, Object*> objects;
    std::vector<Window*> windows;

    explicit operator bool() const { return ok; }
    Object* object(const std::string& id) const;
    Window* window(const std::string& id) const;
    Menu* menu(const std::string& id) const;
};

class InterfaceLoader {
public:
    using Factory = std::function<std::shared_ptr<Object>()>;

    // Registers (or replaces) the factory of a class name.
    static void registerClass(const std::string& className, Factory factory);
    // Forget a product class (before its plug-in is unloaded).
    static void unregisterClass(const std::string& className);
    static bool isRegistered(const std::string& className);

    // `path` is the file itself.
    static InterfaceLoadResult loadFile(const std::string& path, Object* owner = nullptr);
    // "<resourcesFolder>/<name>.json".
    static InterfaceLoadResult loadNamed(const std::string& name, const std::string& resourcesFolder,
                                         Object* owner = nullptr);
    // The text of a file; `sourceName` appears in error messages.
    static InterfaceLoadResult loadString(const std::string& json, Object* owner = nullptr,
                                          const std::string& sourceName = "interface");

    // Back to the stand-in's own classes only.
    static void resetRegistry();
};

}  // namespace cocoa
