#pragma once
// The root of every object the interface loader can make or connect, and the
// table through which a class names its outlets and actions.
//
// A controller declares what an interface file may connect to it:
//
//   void ExportController::declareConnections(cocoa::Connections& c) {
//       c.outlet("exportButton", exportButton_);          // cocoa::Button*
//       c.outlet("mainWindow", mainWindow_);               // cocoa::Window*
//       c.action("exportButtonAction", this, &ExportController::exportButtonAction);
//   }
//
// Outlets are plain (non-owning) pointers, as on the platform: the objects
// an interface file makes live as long as the application keeps them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

namespace cocoa {

class Connections;

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Outlets and actions an interface file may connect; the base has none.
    virtual void declareConnections(Connections& connections);
    // Sent to every object of an interface file (and to its owner) once all
    // of the file's connections are made.
    virtual void awakeFromNib();

    // The id the object has in the interface file that made it (empty for
    // objects made in code).
    const std::string& interfaceId() const { return interfaceId_; }
    void setInterfaceId(std::string id) { interfaceId_ = std::move(id); }

private:
    std::string interfaceId_;
};

// What a control, menu item, toolbar item or timer sends; the argument is
// the sender (nullptr when code calls an action without one).
using Action = std::function<void(Object* sender)>;

class Connections {
public:
    // Binds an outlet to a pointer member. The destination must be a T
    // (checked when the file is loaded); a T may also be a delegate
    // interface that the destination implements.
    template <class T>
    void outlet(const std::string& name, T*& slot) {
        addOutlet(name, &Connections::isA<T>, [&slot](Object* o) { slot = o ? dynamic_cast<T*>(o) : nullptr; });
    }
    // Binds an outlet to a setter.
    template <class T>
    void outlet(const std::string& name, std::function<void(T*)> setter) {
        addOutlet(name, &Connections::isA<T>, [setter](Object* o) { setter(o ? dynamic_cast<T*>(o) : nullptr); });
    }

    void action(const std::string& name, Action action);
    template <class C>
    void action(const std::string& name, C* self, void (C::*method)(Object*)) {
        action(name, [self, method](Object* sender) { (self->*method)(sender); });
    }

    bool hasOutlet(const std::string& name) const { return outlets_.count(name) != 0; }
    bool hasAction(const std::string& name) const { return actions_.count(name) != 0; }
    // Whether the outlet may point at the object (nullptr always may).
    bool canConnectOutlet(const std::string& name, Object* destination) const;
    // Sets an outlet; false when the name is not declared or the object is
    // of the wrong kind.
    bool connectOutlet(const std::string& name, Object* destination) const;
    // The declared action, or an empty function.
    Action actionNamed(const std::string& name) const;

private:
    template <class T>
    static bool isA(Object* o) {
        return o == nullptr || dynamic_cast<T*>(o) != nullptr;
    }
    struct OutletBinding {
        bool (*accepts)(Object*);
        std::function<void(Object*)> set;
    };
    void addOutlet(const std::string& name, bool (*accepts)(Object*), std::function<void(Object*)> set);

    std::map<std::string, OutletBinding> outlets_;
    std::map<std::string, Action> actions_;
};

}  // namespace cocoa
