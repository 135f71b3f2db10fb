#pragma once
// The scripted user: the only way tests and session scripts act on the
// product. It clicks, types, chooses and drops as a person would, answers
// alerts and panels from queues, and records what the user saw. Every verb
// is written here once; the toolkits (Toolkit.h) supply the primitives.
//
// Two ways to act:
// - Now: `user.click("printButton")` acts at once (from a test body, or
//   from inside a step).
// - Later: steps queued with `user.later()...` (or enqueue) are taken one by
//   one by the next modal session or main loop that waits for the user. A
//   modal session that is still open when the steps run out fails with
//   automation::Error naming its window.
//
//   auto& user = automation::User::shared();
//   user.answerNextAlert("Replace");
//   user.later().click("printButton").wait(1.0).click("doneButton");
//   user.chooseMenuItem("Utilities/Batch Export...");   // runs the modal window
//
// Controls are found by identifier, then by title, in the active window: the
// sheet on the modal window, else the modal window, else the key window,
// else the main window. Pass a window's identifier or title to act
// elsewhere. Acting on a control that is hidden, disabled or out of reach
// (behind a modal window or a sheet) throws automation::Error, as does
// anything the user could not do. An alert or panel with no queued answer
// fails loudly with its text; nothing ever waits.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "automation/Error.h"
#include "automation/Records.h"
#include "automation/Toolkit.h"

namespace automation {

class User {
public:
    static User& shared();

    // ---- Toolkits ----
    // The toolkit acting for a window is the last registered one that has it.
    void registerToolkit(Toolkit& toolkit);
    void unregisterToolkit(Toolkit& toolkit);

    // ---- Acting now ----
    // A button, check box, radio button or toolbar item.
    void click(const std::string& control, const std::string& window = {});
    // Clicks the check box until its state is the one asked for.
    void setCheckBox(const std::string& checkBox, bool on, const std::string& window = {});
    // An item of a pop-up button (selected, then its action), a pull-down
    // (its action), a radio group (a cell by title) or a tab view (by label
    // or identifier). A missing, hidden or disabled item throws.
    void choose(const std::string& control, const std::string& item, const std::string& window = {});
    void choosePopUpItem(const std::string& popUp, const std::string& item, const std::string& window = {});
    void selectMatrixCell(const std::string& matrix, const std::string& cell, const std::string& window = {});
    void selectMatrixRow(const std::string& matrix, long row, const std::string& window = {});
    void selectTab(const std::string& tabView, const std::string& item, const std::string& window = {});
    // Types character by character at the insertion point (the end when the
    // field was not being edited); each refused character beeps and leaves
    // the text.
    void typeText(const std::string& field, const std::string& text, const std::string& window = {});
    // Select all, then type.
    void replaceText(const std::string& field, const std::string& text, const std::string& window = {});
    // Pastes the text as one edit through the pasteboard, over the selection
    // (all of the text when the field was not being edited).
    void pasteText(const std::string& field, const std::string& text, const std::string& window = {});
    void deleteBackward(const std::string& field, int count = 1, const std::string& window = {});
    // Ends editing of the field being edited in the window (the user tabs out).
    void endEditing(const std::string& window = {});

    // A main-menu item by its path of titles ("File/Open..."). Each menu on
    // the way is updated first; a disabled item throws.
    void chooseMenuItem(const std::string& path);
    // A key press: a key equivalent of a control in the active window, else of
    // the main menu; otherwise the key goes to the event queue. True when a
    // control or menu item took it.
    bool pressKey(char16_t key, Modifiers modifiers = 0);
    void pressCommandPeriod();
    // Keys held down from now on (as at start-up) until released; a toolkit
    // registered later sees them too.
    void holdModifierKeys(Modifiers modifiers);
    void releaseModifierKeys();
    Modifiers heldModifierKeys() const;

    // Tables. Rows count from 0 here; selecting nothing clears the selection.
    void selectTableRows(const std::string& table, const std::set<long>& rows, const std::string& window = {});
    void selectAllTableRows(const std::string& table, const std::string& window = {});
    // The first row whose first column reads `text`; throws when none does.
    long tableRowWithText(const std::string& table, const std::string& text, const std::string& window = {});
    // A context click on a row (-1: below the rows) or on any view: the items
    // of its menu after the menu's delegate updated it.
    std::vector<Item> openContextMenu(const std::string& view, long row = -1, const std::string& window = {});
    // Opens the context menu and chooses the item; a missing or disabled item
    // throws.
    void chooseContextMenuItem(const std::string& view, const std::string& item, long row = -1,
                               const std::string& window = {});
    // Drops files or a folder on a table (as a whole) or any view registered
    // for file names. Whether the view accepted them.
    bool dropFiles(const std::string& target, const std::vector<std::string>& paths, const std::string& window = {});
    // Drags rows of a table to a row (dropped above it).
    bool dragTableRows(const std::string& table, const std::set<long>& rows, long toRow,
                       const std::string& window = {});
    // Edits a cell through the data source.
    void editTableCell(const std::string& table, const std::string& column, long row, const std::string& text,
                       const std::string& window = {});

    // Windows and the application.
    // Where the divider ended up (within the split view's limits).
    double dragDivider(const std::string& splitView, long dividerIndex, double position,
                       const std::string& window = {});
    // The user resizes the window (kept within its minimum and maximum sizes).
    void resizeWindow(const std::string& window, double width, double height);
    // The window's close button.
    void closeWindow(const std::string& window = {});
    void toggleFullScreen(const std::string& window = {});
    void hideApplication();
    void unhideApplication();
    // Another application comes to the front; this one resigns active.
    void switchToApplication(const std::string& bundlePathOrIdentifier);
    // This application comes to the front again.
    void switchBack();

    // Files, as the user changes them in the Finder while the application
    // runs (a listed document or the destination folder can go away).
    // Deletes a file, or a folder with what it holds; nothing there throws.
    void deleteItem(const std::string& path);
    // Moves a file or folder into `to` when that is a folder, else to the
    // path `to` (a rename). Nothing at `from`, something other than a folder
    // at `to`, or a missing folder for `to` throws.
    void moveItem(const std::string& from, const std::string& to);

    // Time passes: the clock moves `seconds`, firing due timers of the mode
    // being run. Inside a modal session the wait ends early when the session
    // is asked to end.
    void wait(double seconds);
    // The same in a given mode (e.g. the event-tracking mode while the user
    // holds a menu open).
    void waitInMode(double seconds, const std::string& mode);

    // ---- Answers to questions the product will ask ----
    // The next alert is answered with the button of that title; when
    // `expectMessage` is given the alert's message must contain it.
    void answerNextAlert(const std::string& buttonTitle, const std::string& expectMessage = {});
    void answerNextOpenPanel(std::vector<std::string> paths);
    // The next open panel (or folder dialog) chooses a folder: the panel must
    // let the user choose folders.
    void answerNextFolderChoice(const std::string& folder);
    void cancelNextOpenPanel();
    void answerNextSavePanel(const std::string& path);
    void cancelNextSavePanel();
    std::size_t pendingAlertAnswers() const;
    std::size_t pendingPanelAnswers() const;

    // ---- Steps taken later ----
    class Steps {
    public:
        explicit Steps(User& user) : user_(user) {}
        Steps& click(const std::string& control, const std::string& window = {});
        Steps& setCheckBox(const std::string& checkBox, bool on, const std::string& window = {});
        Steps& choosePopUpItem(const std::string& popUp, const std::string& item, const std::string& window = {});
        Steps& selectMatrixCell(const std::string& matrix, const std::string& cell, const std::string& window = {});
        Steps& selectTab(const std::string& tabView, const std::string& item, const std::string& window = {});
        Steps& typeText(const std::string& field, const std::string& text, const std::string& window = {});
        Steps& replaceText(const std::string& field, const std::string& text, const std::string& window = {});
        Steps& chooseMenuItem(const std::string& path);
        Steps& pressKey(char16_t key, Modifiers modifiers = 0);
        Steps& pressCommandPeriod();
        Steps& selectTableRows(const std::string& table, const std::set<long>& rows, const std::string& window = {});
        Steps& chooseContextMenuItem(const std::string& view, const std::string& item, long row = -1,
                                     const std::string& window = {});
        Steps& dropFiles(const std::string& target, const std::vector<std::string>& paths,
                         const std::string& window = {});
        Steps& dragDivider(const std::string& splitView, long divider, double position, const std::string& window = {});
        Steps& resizeWindow(const std::string& window, double width, double height);
        Steps& closeWindow(const std::string& window = {});
        Steps& wait(double seconds);
        Steps& waitInMode(double seconds, const std::string& mode);
        Steps& answerNextAlert(const std::string& button, const std::string& expectMessage = {});
        // Anything else, e.g. checks made at that moment.
        Steps& run(const std::string& description, std::function<void(User&)> step);

    private:
        User& user_;
    };
    Steps later() { return Steps(*this); }
    void enqueue(std::string description, std::function<void(User&)> step);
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
    // What the user met, in order, one line each: alerts with their answer,
    // panels, drops taken or refused, sounds and beeps, files and web pages
    // the workspace opened, files it revealed in the Finder, and the
    // application that came to the front whenever that changed.
    const std::vector<std::string>& events() const;
    // One line per action and step taken, for failure messages.
    const std::vector<std::string>& actionLog() const;

    // ---- For the toolkits' alerts, panels, sounds and workspace ----
    // Records the alert and answers it from the queue: the index of the
    // button pressed. Throws when nothing is queued or the answer does not
    // fit.
    std::size_t takeAlertAnswer(AlertRecord shown);
    // A panel's answer; `check` may adjust it and returns an error text
    // (thrown as Error) when the user could not give it.
    using PanelCheck = std::function<std::string(PanelAnswer&)>;
    PanelAnswer takeOpenPanelAnswer(PanelRecord shown, const PanelCheck& check = {});
    PanelAnswer takeSavePanelAnswer(PanelRecord shown, const PanelCheck& check = {});
    void recordSound(SoundRecord sound);
    void recordBeep();
    void recordFileOpened(const std::string& path);
    void recordUrlOpened(const std::string& url);
    void recordFileRevealed(const std::string& path);
    // The application now in front, by name; recorded when it changed.
    void recordFrontmostApplication(const std::string& name);

    // Forgets queued answers, steps, held keys and records; registered
    // toolkits stay.
    void reset();

private:
    User();
    struct State;
    std::unique_ptr<State> state_;
    std::vector<Toolkit*> toolkits_;

    void log(std::string line);
    // Called in a catch block: keeps the exception when a step is being taken.
    void noteFailure();
    std::exception_ptr takeSwallowedFailure();
    std::size_t answerAlert(AlertRecord shown);
    Toolkit& toolkitFor(const std::string& window);
    Toolkit& application();
    // The toolkit of the control's window, after checking the user can reach
    // the control.
    Toolkit& reachable(const Target& control, const std::string& what);
    Toolkit& textField(const Target& field);
    Toolkit& table(const Target& table);
};

}  // namespace automation
