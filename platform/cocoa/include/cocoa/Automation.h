#pragma once
// The scripted user: the only way tests and session scripts act on the
// product. It clicks, types, chooses and drops as a person would, answers
// alerts and panels from queues, and records what the user saw.
//
// Two ways to act:
// - Now: `automation.click("printButton")` acts at once (from a test body,
//   or from inside a step).
// - Later: steps queued with `automation.later()...` (or enqueue) are taken
//   one by one by the next modal session or main loop that waits for the
//   user. A modal session that is still open when the steps run out fails
//   with AutomationError naming its window.
//
//   auto& a = cocoa::Automation::shared();
//   a.answerNextAlert("Replace");
//   a.later().click("printButton").wait(1.0).click("doneButton");
//   a.chooseMenuItem("Utilities/Batch Export...");   // runs the modal window
//
// Controls are found by identifier (the interface file's id), then by
// title, in the active window: the sheet on the modal window, else the modal
// window, else the key window, else the main window. Pass a window's
// identifier or title to act elsewhere. Acting on a control that is hidden,
// disabled or out of reach (behind a modal window or a sheet) throws
// AutomationError, as does anything the user could not do.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cocoa/Alert.h"
#include "cocoa/Types.h"
#include "cocoa/View.h"

namespace cocoa {

class Control;
class Menu;
class TableView;
class View;
class Window;

class AutomationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AlertRecord {
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;
    AlertStyle style = AlertStyle::warning;
    // The button pressed and the code it returned.
    std::string answer;
    ModalResponse response = 0;
    // The window the alert was a sheet on ("" for a modal alert).
    std::string sheetWindow;
};

enum class PanelKind { open, save };

struct PanelRecord {
    PanelKind kind = PanelKind::open;
    std::string message;
    std::string prompt;
    std::string title;
    std::string directory;
    std::string nameField;
    bool canChooseFiles = true;
    bool canChooseDirectories = false;
    bool allowsMultipleSelection = false;
    std::vector<std::string> allowedFileTypes;
    bool cancelled = false;
    std::vector<std::string> result;
};

struct PanelAnswer {
    bool cancelled = false;
    std::vector<std::string> paths;
};

struct SoundRecord {
    std::string name;
    std::string path;
};

class Automation {
public:
    static Automation& shared();

    // ---- Finding things (throws AutomationError when not found) ----
    // A window by identifier or title; "" is the active window.
    Window& window(const std::string& window = {});
    Window* activeWindow() const;
    // A view by identifier, then by title, in the window.
    View& view(const std::string& identifierOrTitle, const std::string& window = {});
    template <class T>
    T& control(const std::string& identifierOrTitle, const std::string& window = {}) {
        View& v = view(identifierOrTitle, window);
        T* t = dynamic_cast<T*>(&v);
        if (t == nullptr) throw AutomationError(wrongKind(identifierOrTitle));
        return *t;
    }

    // ---- Acting now ----
    // A button, check box, radio button or toolbar item.
    void click(const std::string& control, const std::string& window = {});
    // Clicks the check box when its state differs.
    void setCheckBox(const std::string& checkBox, bool on, const std::string& window = {});
    // Pop-up: selects the item and sends the item's action, else the
    // button's. Pull-down: sends the item's action, else the button's. The
    // menu's delegate is asked to update first.
    void choosePopUpItem(const std::string& popUp, const std::string& itemTitle, const std::string& window = {});
    void selectMatrixCell(const std::string& matrix, const std::string& cellTitle, const std::string& window = {});
    void selectMatrixRow(const std::string& matrix, long row, const std::string& window = {});
    void selectTab(const std::string& tabView, const std::string& itemLabelOrIdentifier,
                   const std::string& window = {});
    // Types character by character at the insertion point (the end when the
    // field was not being edited); each refused character beeps and leaves
    // the text.
    void typeText(const std::string& field, const std::string& text, const std::string& window = {});
    // Select all, then type.
    void replaceText(const std::string& field, const std::string& text, const std::string& window = {});
    // Pastes the text as one edit over the selection (all of the text when
    // the field was not being edited).
    void pasteText(const std::string& field, const std::string& text, const std::string& window = {});
    void deleteBackward(const std::string& field, int count = 1, const std::string& window = {});
    // Ends editing of the field being edited in the window (the user tabs out).
    void endEditing(const std::string& window = {});

    // A main-menu item by its path of titles ("File/Open..."). Each menu
    // on the way is updated first; a disabled item throws.
    void chooseMenuItem(const std::string& path);
    // A key press: a key equivalent of a control in the active window, else
    // of the main menu; otherwise the key goes to the event queue. Returns
    // true when a control or menu item took it.
    bool pressKey(char16_t key, ModifierFlags modifiers = 0);
    // Posts Command-period to the event queue.
    void pressCommandPeriod();
    // Keys held down from now on (as at start-up) until released.
    void holdModifierKeys(ModifierFlags modifiers);
    void releaseModifierKeys();

    // Tables.
    void selectTableRows(const std::string& table, const IndexSet& rows, const std::string& window = {});
    // A context click on a row (-1: below the rows) or on any view: the
    // view's menu after its delegate updated it.
    Menu& openContextMenu(const std::string& view, long row = -1, const std::string& window = {});
    void chooseContextMenuItem(const std::string& view, const std::string& itemTitle, long row = -1,
                               const std::string& window = {});
    // Drops files on a table (as a whole) or on any view registered for
    // file names. Returns whether the drop was accepted.
    bool dropFiles(const std::string& target, const std::vector<std::string>& paths, const std::string& window = {});
    // Drags rows of a table to a row (dropped above it).
    bool dragTableRows(const std::string& table, const IndexSet& rows, long toRow, const std::string& window = {});
    // Edits a cell through the data source.
    void editTableCell(const std::string& table, const std::string& column, long row, const std::string& text,
                       const std::string& window = {});

    // Windows and the application.
    double dragDivider(const std::string& splitView, long dividerIndex, double position,
                       const std::string& window = {});
    // The user resizes the window (kept within its min and max sizes).
    void resizeWindow(const std::string& window, Size size);
    // The window's close button.
    void closeWindow(const std::string& window = {});
    void toggleFullScreen(const std::string& window = {});
    void hideApplication();
    void unhideApplication();
    // Another application comes to the front; this one resigns active.
    void switchToApplication(const std::string& bundlePathOrIdentifier);
    // This application comes to the front again.
    void switchBack();

    // Time passes: the clock moves `seconds`, firing due timers of the mode
    // being run (the modal mode inside a modal session, else the default
    // mode). Inside a modal session the wait ends early when the session is
    // asked to end.
    void wait(double seconds);
    // The same in a given mode (e.g. EventTrackingRunLoopMode while the user
    // holds a menu open).
    void waitInMode(double seconds, const std::string& mode);

    // ---- Answers to questions the product will ask ----
    // The next alert is answered with the button of that title; when
    // `expectMessage` is given the alert's message must contain it.
    void answerNextAlert(const std::string& buttonTitle, const std::string& expectMessage = {});
    void answerNextOpenPanel(std::vector<std::string> paths);
    void cancelNextOpenPanel();
    void answerNextSavePanel(const std::string& path);
    void cancelNextSavePanel();
    std::size_t pendingAlertAnswers() const;
    std::size_t pendingPanelAnswers() const;

    // ---- Steps taken later ----
    class Steps {
    public:
        explicit Steps(Automation& a) : a_(a) {}
        Steps& click(const std::string& control, const std::string& window = {});
        Steps& setCheckBox(const std::string& checkBox, bool on, const std::string& window = {});
        Steps& choosePopUpItem(const std::string& popUp, const std::string& item, const std::string& window = {});
        Steps& selectMatrixCell(const std::string& matrix, const std::string& cell, const std::string& window = {});
        Steps& selectTab(const std::string& tabView, const std::string& item, const std::string& window = {});
        Steps& typeText(const std::string& field, const std::string& text, const std::string& window = {});
        Steps& replaceText(const std::string& field, const std::string& text, const std::string& window = {});
        Steps& chooseMenuItem(const std::string& path);
        Steps& pressKey(char16_t key, ModifierFlags modifiers = 0);
        Steps& pressCommandPeriod();
        Steps& selectTableRows(const std::string& table, const IndexSet& rows, const std::string& window = {});
        Steps& chooseContextMenuItem(const std::string& view, const std::string& item, long row = -1,
                                     const std::string& window = {});
        Steps& dropFiles(const std::string& target, const std::vector<std::string>& paths,
                         const std::string& window = {});
        Steps& dragDivider(const std::string& splitView, long divider, double position, const std::string& window = {});
        Steps& resizeWindow(const std::string& window, Size size);
        Steps& closeWindow(const std::string& window = {});
        Steps& wait(double seconds);
        Steps& waitInMode(double seconds, const std::string& mode);
        Steps& answerNextAlert(const std::string& button, const std::string& expectMessage = {});
        // Anything else, e.g. checks made at that moment.
        Steps& run(const std::string& description, std::function<void(Automation&)> step);

    private:
        Automation& a_;
    };
    Steps later() { return Steps(*this); }
    void enqueue(std::string description, std::function<void(Automation&)> step);
    std::size_t pendingStepCount() const;
    std::vector<std::string> pendingStepDescriptions() const;
    // Takes the next step; false when none is left.
    bool performNextStep();
    void clearSteps();

    // ---- What the user saw and did ----
    const std::vector<AlertRecord>& alertsShown() const;
    const std::vector<PanelRecord>& panelsShown() const;
    const std::vector<SoundRecord>& soundsPlayed() const;
    long beepCount() const;
    const std::vector<std::string>& filesOpened() const;
    const std::vector<std::string>& urlsOpened() const;
    const std::vector<std::string>& filesRevealed() const;
    // One line per action and step taken, for failure messages.
    const std::vector<std::string>& actionLog() const;

    // ---- For the stand-ins (alerts, panels, sounds; the Carbon twin) ----
    // Records the alert and answers it from the queue: the index of the
    // button pressed. Throws when nothing is queued or the answer does not
    // fit.
    std::size_t takeAlertAnswer(AlertRecord shown);
    // A panel's answer; `check` may adjust it and returns an error text
    // (thrown as AutomationError) when the user could not give it.
    using PanelCheck = std::function<std::string(PanelAnswer&)>;
    PanelAnswer takeOpenPanelAnswer(PanelRecord shown, const PanelCheck& check = {});
    PanelAnswer takeSavePanelAnswer(PanelRecord shown, const PanelCheck& check = {});
    void recordSound(SoundRecord sound);

    void reset();

private:
    Automation();
    struct State;
    std::unique_ptr<State> state_;
    std::string wrongKind(const std::string& name) const;
    void log(std::string line);
    TableView& table(const std::string& table, const std::string& window);
    Control& reachableControl(const std::string& name, const std::string& window, const char* what);
    void checkReachable(View& v, const std::string& name, const char* what);
    void waitImpl(double seconds, const std::string& mode);
};

// Clears every part of process-wide state of the headless AppKit: windows
// and kept objects, sessions, timers, the clock, menus, events, queues,
// records, pasteboards, observers, the workspace and the class registry.
// Registered with foundation::resetProcess as soon as any of that exists;
// tests reset the whole process through it rather than calling this.
void resetForTesting();

}  // namespace cocoa
