/*
 * Keeps a first-in, first-out queue of described functions and runs one for each call of
 * performNextStep(). The builder methods only add to that queue; the matching User verb runs, and
 * can fail, when its step is taken. Their lambdas hold copies of the arguments, since the caller's
 * may be gone by then. A step can itself lead to further steps, so stepDepth counts the nesting
 * and swallowedFailure carries the first noted failure out to the outermost step.
 */
#include "Text.h"
#include "UserState.h"

// Steps the scripted user takes later, when a modal session or the main loop
// waits for the user.

namespace automation {

using detail::quoted;

// An empty function is allowed: its step is logged and removed but does nothing.
void User::enqueue(std::string description, std::function<void(User&)> step) {
    state_->steps.push_back(State::Step{std::move(description), std::move(step)});
}

std::size_t User::pendingStepCount() const { return state_->steps.size(); }

std::vector<std::string> User::pendingStepDescriptions() const {
    std::vector<std::string> out;
    for (const auto& s : state_->steps) out.push_back(s.description);
    return out;
}

// A failing step ends the user's steps even when the application caught its
// error on the way out (a step taken from inside a script's handler, an alert
// nobody answered while a handler ran): no later step is taken, and the
// outermost step throws the failure once it returns.
bool User::performNextStep() {
    // A failure noted earlier in the outer step comes before any waiting step. Taking it also
    // clears it, so the same failure is thrown from here once.
    if (state_->swallowedFailure) std::rethrow_exception(takeSwallowedFailure());
    if (state_->steps.empty()) return false;
    // Moved out and removed before it runs, because the step may add steps, clear the queue or
    // call this method again.
    State::Step step = std::move(state_->steps.front());
    state_->steps.pop_front();
    log("step: " + step.description);
    ++state_->stepDepth;
    try {
        if (step.fn) step.fn(*this);
    } catch (...) {
        // The depth drops before it is tested. A failing step at depth 2 leaves 1, so its failure
        // is noted for the outer step; one at depth 1 leaves 0, throws its own error and discards
        // any noted one.
        --state_->stepDepth;
        if (state_->stepDepth > 0)
            noteFailure();
        else
            state_->swallowedFailure = nullptr;
        throw;
    }
    // The step returned normally, but something inside it may have failed and been caught. Only
    // the outermost step throws that; a nested one returns true and leaves the failure noted.
    if (--state_->stepDepth == 0 && state_->swallowedFailure) std::rethrow_exception(takeSwallowedFailure());
    return true;
}

// Keeps the first failure and ignores later ones, and keeps nothing outside a step. Call it while
// an exception is being handled, as current_exception() is null otherwise.
void User::noteFailure() {
    if (state_->stepDepth > 0 && !state_->swallowedFailure) state_->swallowedFailure = std::current_exception();
}

// Reads and clears together, so that the caller can rethrow without leaving the failure to be
// thrown again.
std::exception_ptr User::takeSwallowedFailure() {
    std::exception_ptr failure = state_->swallowedFailure;
    state_->swallowedFailure = nullptr;
    return failure;
}

// Drops only the waiting steps: a running one has already left the queue, and a noted failure
// stays.
void User::clearSteps() { state_->steps.clear(); }

// ---- Steps builder ----

using Steps = User::Steps;

// As in the other builder methods, returning the builder lets calls be chained, and the chain's
// order is the order of the steps.
Steps& Steps::click(const std::string& c, const std::string& w) {
    user_.enqueue("click " + quoted(c), [c, w](User& a) { a.click(c, w); });
    return *this;
}
Steps& Steps::setCheckBox(const std::string& c, bool on, const std::string& w) {
    user_.enqueue("set check box " + quoted(c), [c, on, w](User& a) { a.setCheckBox(c, on, w); });
    return *this;
}
Steps& Steps::choosePopUpItem(const std::string& p, const std::string& i, const std::string& w) {
    user_.enqueue("choose " + quoted(i) + " in " + quoted(p), [p, i, w](User& a) { a.choosePopUpItem(p, i, w); });
    return *this;
}
Steps& Steps::selectMatrixCell(const std::string& m, const std::string& c, const std::string& w) {
    user_.enqueue("select " + quoted(c) + " in " + quoted(m), [m, c, w](User& a) { a.selectMatrixCell(m, c, w); });
    return *this;
}
Steps& Steps::selectTab(const std::string& t, const std::string& i, const std::string& w) {
    user_.enqueue("select tab " + quoted(i), [t, i, w](User& a) { a.selectTab(t, i, w); });
    return *this;
}
Steps& Steps::typeText(const std::string& f, const std::string& t, const std::string& w) {
    user_.enqueue("type " + quoted(t) + " into " + quoted(f), [f, t, w](User& a) { a.typeText(f, t, w); });
    return *this;
}
Steps& Steps::replaceText(const std::string& f, const std::string& t, const std::string& w) {
    user_.enqueue("replace text of " + quoted(f), [f, t, w](User& a) { a.replaceText(f, t, w); });
    return *this;
}
Steps& Steps::chooseMenuItem(const std::string& p) {
    user_.enqueue("choose menu item " + quoted(p), [p](User& a) { a.chooseMenuItem(p); });
    return *this;
}
// The description leaves the key out; pressKey() logs it when the step runs.
Steps& Steps::pressKey(char16_t k, Modifiers m) {
    user_.enqueue("press a key", [k, m](User& a) { a.pressKey(k, m); });
    return *this;
}
Steps& Steps::pressCommandPeriod() {
    user_.enqueue("press Command-period", [](User& a) { a.pressCommandPeriod(); });
    return *this;
}
Steps& Steps::selectTableRows(const std::string& t, const std::set<long>& r, const std::string& w) {
    user_.enqueue("select rows of " + quoted(t), [t, r, w](User& a) { a.selectTableRows(t, r, w); });
    return *this;
}
Steps& Steps::chooseContextMenuItem(const std::string& v, const std::string& i, long row, const std::string& w) {
    user_.enqueue("choose " + quoted(i) + " in the context menu of " + quoted(v),
                  [v, i, row, w](User& a) { a.chooseContextMenuItem(v, i, row, w); });
    return *this;
}
Steps& Steps::dropFiles(const std::string& t, const std::vector<std::string>& p, const std::string& w) {
    user_.enqueue("drop files on " + quoted(t), [t, p, w](User& a) { a.dropFiles(t, p, w); });
    return *this;
}
Steps& Steps::dragDivider(const std::string& s, long d, double pos, const std::string& w) {
    user_.enqueue("drag divider of " + quoted(s), [s, d, pos, w](User& a) { a.dragDivider(s, d, pos, w); });
    return *this;
}
Steps& Steps::resizeWindow(const std::string& w, double width, double height) {
    user_.enqueue("resize window " + quoted(w), [w, width, height](User& a) { a.resizeWindow(w, width, height); });
    return *this;
}
Steps& Steps::closeWindow(const std::string& w) {
    user_.enqueue("close window " + quoted(w), [w](User& a) { a.closeWindow(w); });
    return *this;
}
// A negative time is accepted here and makes User::wait() throw when the step is taken.
Steps& Steps::wait(double s) {
    user_.enqueue("wait " + std::to_string(s) + " s", [s](User& a) { a.wait(s); });
    return *this;
}
Steps& Steps::waitInMode(double s, const std::string& m) {
    user_.enqueue("wait " + std::to_string(s) + " s in " + quoted(m), [s, m](User& a) { a.waitInMode(s, m); });
    return *this;
}
// The answer joins the alert queue only when this step runs, so it must come before the step that
// brings up the alert.
Steps& Steps::answerNextAlert(const std::string& b, const std::string& e) {
    user_.enqueue("queue the answer " + quoted(b), [b, e](User& a) { a.answerNextAlert(b, e); });
    return *this;
}
// The description is used as given, without quotes, and the function may call several verbs within
// this one step.
Steps& Steps::run(const std::string& d, std::function<void(User&)> step) {
    user_.enqueue(d, std::move(step));
    return *this;
}

}  // namespace automation
