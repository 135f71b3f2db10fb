/*
 * Turns a chained script into queued steps for the scripted user and returns the Cocoa layer to
 * its starting state between tests. A builder method performs no gesture itself: it hands the
 * Automation a label and a closure, then returns the same builder so that calls can be chained.
 * When the closure is run, it receives the Automation and calls the immediate action of the same
 * name. The reset half goes through the process-wide singletons in a fixed order and is reached
 * directly or through the registered reset hook.
 */
#include "cocoa/Application.h"
#include "cocoa/Automation.h"
#include "cocoa/InterfaceLoader.h"
#include "cocoa/Notification.h"
#include "cocoa/Pasteboard.h"
#include "cocoa/RunLoop.h"
#include "cocoa/Workspace.h"
#include "AutomationText.h"
#include "CocoaReset.h"
#include "foundation/ProcessReset.h"

// The scripted user's later steps, and the reset of every process-wide part
// of the headless AppKit.

namespace cocoa {

using detail::quoted;

// ---- Steps builder ----

using Steps = Automation::Steps;

// The pattern for the methods below: the closure captures its arguments by value, because the
// parameters are references to strings that may be gone by the time the step runs. Capturing them
// by reference would leave the queue with dangling names.
Steps& Steps::click(const std::string& c, const std::string& w) {
    a_.enqueue("click " + quoted(c), [c, w](Automation& a) { a.click(c, w); });
    return *this;
}
Steps& Steps::setCheckBox(const std::string& c, bool on, const std::string& w) {
    a_.enqueue("set check box " + quoted(c), [c, on, w](Automation& a) { a.setCheckBox(c, on, w); });
    return *this;
}
Steps& Steps::choosePopUpItem(const std::string& p, const std::string& i, const std::string& w) {
    a_.enqueue("choose " + quoted(i) + " in " + quoted(p), [p, i, w](Automation& a) { a.choosePopUpItem(p, i, w); });
    return *this;
}
Steps& Steps::selectMatrixCell(const std::string& m, const std::string& c, const std::string& w) {
    a_.enqueue("select " + quoted(c) + " in " + quoted(m), [m, c, w](Automation& a) { a.selectMatrixCell(m, c, w); });
    return *this;
}
Steps& Steps::selectTab(const std::string& t, const std::string& i, const std::string& w) {
    a_.enqueue("select tab " + quoted(i), [t, i, w](Automation& a) { a.selectTab(t, i, w); });
    return *this;
}
Steps& Steps::typeText(const std::string& f, const std::string& t, const std::string& w) {
    a_.enqueue("type " + quoted(t) + " into " + quoted(f), [f, t, w](Automation& a) { a.typeText(f, t, w); });
    return *this;
}
Steps& Steps::replaceText(const std::string& f, const std::string& t, const std::string& w) {
    a_.enqueue("replace text of " + quoted(f), [f, t, w](Automation& a) { a.replaceText(f, t, w); });
    return *this;
}
Steps& Steps::chooseMenuItem(const std::string& p) {
    a_.enqueue("choose menu item " + quoted(p), [p](Automation& a) { a.chooseMenuItem(p); });
    return *this;
}
Steps& Steps::pressKey(char16_t k, ModifierFlags m) {
    a_.enqueue("press a key", [k, m](Automation& a) { a.pressKey(k, m); });
    return *this;
}
Steps& Steps::pressCommandPeriod() {
    a_.enqueue("press Command-period", [](Automation& a) { a.pressCommandPeriod(); });
    return *this;
}
Steps& Steps::selectTableRows(const std::string& t, const IndexSet& r, const std::string& w) {
    a_.enqueue("select rows of " + quoted(t), [t, r, w](Automation& a) { a.selectTableRows(t, r, w); });
    return *this;
}
Steps& Steps::chooseContextMenuItem(const std::string& v, const std::string& i, long row, const std::string& w) {
    a_.enqueue("choose " + quoted(i) + " in the context menu of " + quoted(v),
               [v, i, row, w](Automation& a) { a.chooseContextMenuItem(v, i, row, w); });
    return *this;
}
Steps& Steps::dropFiles(const std::string& t, const std::vector<std::string>& p, const std::string& w) {
    a_.enqueue("drop files on " + quoted(t), [t, p, w](Automation& a) { a.dropFiles(t, p, w); });
    return *this;
}
Steps& Steps::dragDivider(const std::string& s, long d, double pos, const std::string& w) {
    a_.enqueue("drag divider of " + quoted(s), [s, d, pos, w](Automation& a) { a.dragDivider(s, d, pos, w); });
    return *this;
}
Steps& Steps::resizeWindow(const std::string& w, Size size) {
    a_.enqueue("resize window " + quoted(w), [w, size](Automation& a) { a.resizeWindow(w, size); });
    return *this;
}
Steps& Steps::closeWindow(const std::string& w) {
    a_.enqueue("close window " + quoted(w), [w](Automation& a) { a.closeWindow(w); });
    return *this;
}
// The label uses std::to_string, which prints six decimals, so a wait of 0.5 is labelled "wait
// 0.500000 s". The closure keeps the unrounded double.
Steps& Steps::wait(double s) {
    a_.enqueue("wait " + std::to_string(s) + " s", [s](Automation& a) { a.wait(s); });
    return *this;
}
Steps& Steps::waitInMode(double s, const std::string& m) {
    a_.enqueue("wait " + std::to_string(s) + " s in " + quoted(m), [s, m](Automation& a) { a.waitInMode(s, m); });
    return *this;
}
Steps& Steps::answerNextAlert(const std::string& b, const std::string& e) {
    a_.enqueue("queue the answer " + quoted(b), [b, e](Automation& a) { a.answerNextAlert(b, e); });
    return *this;
}
// Queues the caller's own closure under the label d, which is used as given, without added quotes.
// Whatever the closure captures by reference must still be alive when the step runs.
Steps& Steps::run(const std::string& d, std::function<void(Automation&)> step) {
    a_.enqueue(d, std::move(step));
    return *this;
}

// ---- reset ----

void registerCocoaReset() {
    // A function-local static is constructed on the first call only, so calling this function
    // again does not register a second time. It also keeps the registration object alive until the
    // program ends.
    static const foundation::ProcessResetRegistration registration{"cocoa", foundation::ResetLayer::Cocoa,
                                                                   [] { resetForTesting(); }};
}

// The scripted user is reset first and again last, so that whatever the resets in between leave
// behind in it is cleared as well. Keep both calls around any reset added here.
void resetForTesting() {
    Automation::shared().reset();
    Application::shared().reset();
    RunLoop::current().reset();
    NotificationCenter::defaultCenter().removeAllObservers();
    Workspace::shared().reset();
    Pasteboard::resetAll();
    InterfaceLoader::resetRegistry();
    Automation::shared().reset();
}

}  // namespace cocoa
