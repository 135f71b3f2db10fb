#pragma once
// Performing the lines of a session script: a failure keeps the number of
// the line that failed, however many modal sessions it unwinds through.

#include <stdexcept>
#include <string>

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

// A path relative to the current folder made absolute and normal, without
// trailing slashes, as the platform's panels answer paths; "" stays "".
std::string absolutePath(const std::string& path);

}  // namespace session
