#pragma once
// The scripted user's queues and records, shared by the files that make up
// User.

#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "automation/User.h"

namespace automation {

namespace detail {

// A panel event whose line is still to be written from its record: a panel
// that chose thousands of files would otherwise hold its list of paths a
// second time, quoted, for a line that is seldom read.
struct PanelEvent {
    std::size_t event;
    std::size_t panel;
    const char* kind;
};

}  // namespace detail

struct User::State {
    struct Step {
        std::string description;
        std::function<void(User&)> fn;
    };
    struct AlertAnswer {
        std::string button;
        std::string expectMessage;
    };
    std::deque<Step> steps;
    std::deque<AlertAnswer> alertAnswers;
    std::deque<PanelAnswer> openAnswers;
    std::deque<PanelAnswer> saveAnswers;
    Modifiers held = 0;
    std::vector<AlertRecord> alerts;
    std::vector<PanelRecord> panels;
    std::vector<SoundRecord> sounds;
    long beeps = 0;
    std::vector<std::string> filesOpened;
    std::vector<std::string> urlsOpened;
    std::vector<std::string> filesRevealed;
    std::vector<std::string> events;
    std::vector<detail::PanelEvent> unwrittenPanelEvents;
    // The application last recorded in front (events note each change).
    std::optional<std::string> frontmost;
    std::vector<std::string> log;
    // Steps being taken, one inside another when the application lets the
    // user act from inside a script that a step started.
    int stepDepth = 0;
    // The first failure of the user during a step that something between it
    // and the step caught (a script's handler turns every exception into its
    // own error): it still ends the steps.
    std::exception_ptr swallowedFailure;
};

}  // namespace automation
