/*
 * Hands out the answers a script has queued, one for each alert or panel that appears, and keeps
 * the records and event lines of what happened. Alerts, open panels and save panels have a queue
 * each, so order counts only within a queue; folder choices share the open panels' queue. The take
 * functions remove an answer, test it against what is shown and keep a record of refused ones too.
 * They report an Error to noteFailure() before passing it on, so a running step still fails if the
 * application catches it. Everything is held in the State that reset() replaces.
 */
#include "Text.h"
#include "UserState.h"

// The queued answers to alerts and panels, and the records of what the user
// saw and heard.

namespace automation {

using detail::joinTitles;
using detail::quoted;

namespace {

// The code the first button of an alert returns; the others follow it.
constexpr long kFirstButtonResponse = 1000;

// Gives, for example, open panel "Pick" answered ["/a", "/b"], or the same opening followed by
// cancelled, without paths.
std::string describe(const PanelRecord& panel, const char* kind) {
    return std::string(kind) + " panel " + quoted(panel.message) +
           (panel.cancelled ? std::string(" cancelled") : " answered " + joinTitles(panel.result));
}

// Where a panel's answer comes from and what it leaves behind.
struct PanelBook {
    // These refer into the user's State, so a book is made for one call and must not be kept:
    // reset() replaces the State.
    std::deque<PanelAnswer>& queue;
    std::vector<PanelRecord>& panels;
    std::vector<std::string>& events;
    // The entries point into events and panels by index, so neither list may be reordered or
    // shortened while entries wait here.
    std::vector<detail::PanelEvent>& unwrittenEvents;
};

// Works on its own copy of the record, fills in the outcome and moves it into the book. On an
// empty queue, an unsuitable folder or a failed check, the record is stored without an outcome and
// no event line is added.
PanelAnswer takePanel(const PanelBook& book, PanelRecord shown, const User::PanelCheck& check, const char* kind) {
    if (book.queue.empty()) {
        book.panels.push_back(shown);
        throw Error(std::string("No answer is queued for the ") + kind + " panel " + quoted(shown.message) +
                    (shown.title.empty() ? "" : " (" + quoted(shown.title) + ")") + ".");
    }
    // The answer leaves the queue before it is tested, so a refused one is not offered to the next
    // panel.
    PanelAnswer answer = std::move(book.queue.front());
    book.queue.pop_front();
    // A cancelled answer passes any panel; only a real choice has to suit it.
    if (!answer.cancelled && answer.folder && !shown.canChooseDirectories) {
        book.panels.push_back(shown);
        throw Error("A folder was chosen, but the " + std::string(kind) + " panel " + quoted(shown.message) +
                    " does not let the user choose folders.");
    }
    // The check returns an empty string to accept the answer; any other text becomes the error's
    // message.
    if (!answer.cancelled && check) {
        std::string error = check(answer);
        if (!error.empty()) {
            book.panels.push_back(shown);
            throw Error(error);
        }
    }
    shown.cancelled = answer.cancelled;
    // Copied, not moved, because the caller still gets the paths in the returned answer.
    shown.result = answer.paths;
    // The line is written from the record when the events are asked for.
    book.unwrittenEvents.push_back({book.events.size(), book.panels.size(), kind});
    // This blank line holds the event's place, so later events stay behind it. The indexes above
    // were taken before the two appends and so name the new entries: after 4 events and 2 panels
    // they are 4 and 2.
    book.events.emplace_back();
    book.panels.push_back(std::move(shown));
    return answer;
}

}  // namespace

// An empty expectMessage fits any alert; otherwise the alert's message must contain it, or
// answerAlert() throws.
void User::answerNextAlert(const std::string& buttonTitle, const std::string& expectMessage) {
    state_->alertAnswers.push_back(State::AlertAnswer{buttonTitle, expectMessage});
}

void User::answerNextOpenPanel(std::vector<std::string> paths) {
    state_->openAnswers.push_back(PanelAnswer{false, std::move(paths), false});
}

// The last flag marks a folder, which takePanel() accepts only if the panel lets the user choose
// directories.
void User::answerNextFolderChoice(const std::string& folder) {
    state_->openAnswers.push_back(PanelAnswer{false, {folder}, true});
}

void User::cancelNextOpenPanel() { state_->openAnswers.push_back(PanelAnswer{true, {}, false}); }

void User::answerNextSavePanel(const std::string& path) {
    state_->saveAnswers.push_back(PanelAnswer{false, {path}, false});
}

void User::cancelNextSavePanel() { state_->saveAnswers.push_back(PanelAnswer{true, {}, false}); }

std::size_t User::pendingAlertAnswers() const { return state_->alertAnswers.size(); }

std::size_t User::pendingPanelAnswers() const { return state_->openAnswers.size() + state_->saveAnswers.size(); }

// The call to noteFailure() has to stay inside the catch block, because it picks up the exception
// being handled.
std::size_t User::takeAlertAnswer(AlertRecord shown) {
    try {
        return answerAlert(std::move(shown));
    } catch (const Error&) {
        noteFailure();
        throw;
    }
}

// Returns the button's index counted from zero, while the record gets the response code: the
// second button returns 1 and records 1001.
std::size_t User::answerAlert(AlertRecord shown) {
    State& s = *state_;
    // Built first because both the errors and the log line use it, and the record is moved away on
    // success.
    const std::string described = "the alert " + quoted(shown.messageText) +
                                  (shown.informativeText.empty() ? "" : " (" + quoted(shown.informativeText) + ")") +
                                  " with buttons " + joinTitles(shown.buttons);
    if (s.alertAnswers.empty()) {
        s.alerts.push_back(shown);
        throw Error("No answer is queued for " + described + ".");
    }
    // Taken by copy and removed at once: an answer meant for another alert is used up too.
    const State::AlertAnswer answer = s.alertAnswers.front();
    s.alertAnswers.pop_front();
    if (!answer.expectMessage.empty() && shown.messageText.find(answer.expectMessage) == std::string::npos) {
        s.alerts.push_back(shown);
        throw Error("The answer " + quoted(answer.button) + " was meant for an alert saying " +
                    quoted(answer.expectMessage) + ", but " + described + " came.");
    }
    for (std::size_t i = 0; i < shown.buttons.size(); ++i) {
        // Titles must match exactly, and with two buttons of the same title the first one wins.
        if (shown.buttons[i] != answer.button) continue;
        shown.answer = answer.button;
        shown.response = kFirstButtonResponse + static_cast<long>(i);
        log("answer " + described + " with " + quoted(answer.button));
        s.events.push_back("alert " + quoted(shown.messageText) + " answered " + quoted(answer.button));
        s.alerts.push_back(std::move(shown));
        return i;
    }
    // The alert was seen though not answered, so it is recorded with answer and response as the
    // caller passed them.
    s.alerts.push_back(shown);
    throw Error("There is no button " + quoted(answer.button) + " in " + described + ".");
}

// The log line is written before an answer is sought, so the log shows the panel even when taking
// the answer throws.
PanelAnswer User::takeOpenPanelAnswer(PanelRecord shown, const PanelCheck& check) {
    log("answer the open panel " + quoted(shown.message));
    try {
        return takePanel({state_->openAnswers, state_->panels, state_->events, state_->unwrittenPanelEvents},
                         std::move(shown), check, "open");
    } catch (const Error&) {
        noteFailure();
        throw;
    }
}

// Same path as for open panels, but with the save queue, whose answers are queued above without
// the folder mark.
PanelAnswer User::takeSavePanelAnswer(PanelRecord shown, const PanelCheck& check) {
    log("answer the save panel " + quoted(shown.message));
    try {
        return takePanel({state_->saveAnswers, state_->panels, state_->events, state_->unwrittenPanelEvents},
                         std::move(shown), check, "save");
    } catch (const Error&) {
        noteFailure();
        throw;
    }
}

// The name is used for both lines before the record is moved into the list.
void User::recordSound(SoundRecord sound) {
    log("play sound " + quoted(sound.name));
    state_->events.push_back("sound " + quoted(sound.name));
    state_->sounds.push_back(std::move(sound));
}

void User::recordBeep() {
    log("beep");
    state_->events.emplace_back("beep");
    ++state_->beeps;
}

void User::recordFileOpened(const std::string& path) {
    log("open " + quoted(path));
    state_->events.push_back("open " + quoted(path));
    state_->filesOpened.push_back(path);
}

void User::recordUrlOpened(const std::string& url) {
    log("open URL " + quoted(url));
    state_->events.push_back("open URL " + quoted(url));
    state_->urlsOpened.push_back(url);
}

void User::recordFileRevealed(const std::string& path) {
    log("reveal " + quoted(path));
    state_->events.push_back("reveal " + quoted(path));
    state_->filesRevealed.push_back(path);
}

void User::recordFrontmostApplication(const std::string& name) {
    // Only a change is news to the user: an application that activates
    // again while it is in front shows nothing new.
    if (state_->frontmost == name) return;
    state_->frontmost = name;
    log("front " + quoted(name));
    state_->events.push_back("front " + quoted(name));
}

// This and the getters below that return references give the live lists, which grow with later
// records and are gone after reset().
const std::vector<AlertRecord>& User::alertsShown() const { return state_->alerts; }
const std::vector<PanelRecord>& User::panelsShown() const { return state_->panels; }
const std::vector<SoundRecord>& User::soundsPlayed() const { return state_->sounds; }
long User::beepCount() const { return state_->beeps; }
const std::vector<std::string>& User::filesOpened() const { return state_->filesOpened; }
const std::vector<std::string>& User::urlsOpened() const { return state_->urlsOpened; }
const std::vector<std::string>& User::filesRevealed() const { return state_->filesRevealed; }
// Fills in the blank panel lines from their records, then forgets the entries, so each line is
// written once. A panel answered after this call stays blank in the returned list until events()
// is called again.
const std::vector<std::string>& User::events() const {
    State& s = *state_;
    for (const detail::PanelEvent& e : s.unwrittenPanelEvents) s.events[e.event] = describe(s.panels[e.panel], e.kind);
    s.unwrittenPanelEvents.clear();
    return s.events;
}
const std::vector<std::string>& User::actionLog() const { return state_->log; }

}  // namespace automation
