#pragma once
// What the application does before any script runs: the class methods its
// scripts call back are registered, and the bridge reaches the window's
// panels through the application's side of it.

namespace indesign9 {

void installScriptBridge();

}  // namespace indesign9
