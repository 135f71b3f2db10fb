#pragma once
// Performing the lines of a session script: a failure keeps the number of
// the line that failed, however many modal sessions it unwinds through.

#include <cstddef>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/Script.h"

namespace session {

class StepError : public std::runtime_error {
public:
    StepError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// Runs `action` for the line; any other exception it throws becomes a
// StepError of that line, while a StepError of an inner line passes as it is.
template <class Action>
void performLine(int line, Action&& action) {
    try {
        action();
    } catch (const StepError&) {
        throw;
    } catch (const std::exception& e) {
        throw StepError(line, e.what());
    }
}

// The session after its application started: the lines from `first` on are
// queued for the scripted user ("line N: TEXT", each performed through
// performLine), then `runLoop` runs until the application quits. A failing
// line is written to `err` as "<script>:<line>: <message>", any other failure
// as "<script>: <message>". With a `quitter` named ("installer"), lines still
// queued when the run loop ended fail the session too: "<script>: the
// installer quit before line N: TEXT". The queue is empty afterwards.
// Answers 0, or 1 after a failure.
int runQueuedLines(const std::vector<Command>& commands, std::size_t first,
                   const std::function<void(const Command&)>& perform, const std::function<void()>& runLoop,
                   const std::string& scriptName, const std::string& quitter, std::ostream& err);

// A path relative to the current folder made absolute and normal, without
// trailing slashes, as the platform's panels answer paths; "" stays "".
std::string absolutePath(const std::string& path);

// Makes `folder` (absolute or relative to the current folder) the session's
// HOME, as an absolute path: what the applications later build from HOME
// must not change meaning when something changes the current folder.
// Nothing happens for "". Answers the absolute folder.
std::string useHome(const std::string& folder);

}  // namespace session
