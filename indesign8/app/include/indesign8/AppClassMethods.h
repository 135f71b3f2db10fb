#pragma once
// The class methods of the application's own classes that "UserAction"
// calls: the document status and InDesign's path (Window), the cancel flag
// and the preflight question (Print), the page range (Pages) and the marks
// of processed documents (SourceDocuments). Registered in this process's
// registry only: nothing outside the process can reach them.

namespace indesign8 {

void registerApplicationClassMethods();

}  // namespace indesign8
