#pragma once
// The application's side of the methods "UserAction" calls: the cancel
// flag as the Cancel button set it, the preflight question as an alert,
// "all pages" through the page controls and the destination folder's choose
// button enabled or disabled on the window. Everything else keeps the
// category's own answers on the record and the document list.

namespace indesign8 {

// Registers the category and installs this application's side of it.
void installApplicationCategory();

}  // namespace indesign8
