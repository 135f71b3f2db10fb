#pragma once
// The user's cancel key combination (Command-period) as a running script and
// the methods it calls see it: a key press waiting in the application's event
// queue. There is one queue, the application's, so a Command-period the
// scripted user pressed and one pressed while a script runs are the same.

namespace osa {

// Puts a Command-period into the event queue, as the user pressing it while a
// handler runs (a simulated application's long operation uses this).
void postCancelKey();
// True when a cancel key press is waiting; it is taken out of the queue.
bool checkForUserCancel();
// The same without taking it out.
bool cancelKeyPending();

}  // namespace osa
