#pragma once
// The XTension's one object: it lives from activation until the host unloads
// the XTension. It holds the interface language, the host's string table of
// the bundle and the menu object, and it runs the setup step.

#include <cstdint>
#include <memory>

#include "xdk/Activation.h"
#include "xdk/FuncGroups.h"

namespace xtension9 {

class LotvaneMenu;

class MainXT {
public:
    // Asks the host to accept the XTension and, when it does, registers the
    // setup callback and states the priority.
    explicit MainXT(xdk::ActivateRecord* activation);
    ~MainXT();
    MainXT(const MainXT&) = delete;
    MainXT& operator=(const MainXT&) = delete;

    static MainXT* GetInstance() { return sInstance; }
    bool GetInitOK() const { return initOK_ != 0; }

    // The registered setup callback: runs ISetupCB on the instance.
    static xdk::XTError SetupCB(void* setupRecord);
    xdk::XTError ISetupCB(const xdk::SetupRecord& setup);

    // Callback 5: the language id is the parameter's fifth 16-bit word.
    static xdk::XTError SetLanguageCB(void* cbParam);
    void SetLanguageID(std::uint16_t language) { language_ = language; }
    std::uint16_t GetLanguageID() const { return language_; }

    xdk::XTResRef stringResource() const { return stringResource_; }
    LotvaneMenu* menu() const { return menu_.get(); }

private:
    static MainXT* sInstance;

    std::uint16_t language_ = 0;
    std::uint8_t initOK_ = 0;
    xdk::XTResRef stringResource_ = nullptr;
    std::unique_ptr<LotvaneMenu> menu_;
};

// The instance, owned from activation until deactivation (or a refused
// activation or setup).
extern std::unique_ptr<MainXT> xtInit;

// Callback 4: destroys the instance.
xdk::XTError DeactivateCB(void* cbParam);

}  // namespace xtension9
