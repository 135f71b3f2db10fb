#pragma once
// Starting the generation-7 InDesign application from its bundle folder
// ("Lotvane7ID.app/Contents/{Info.plist, MacOS/, Resources/}"): the
// generation-8 application with generation 7 in force, the engine's list
// panel over the record's document list and its own destination folder.

#include <string>

#include "indesign8/Launch.h"

namespace indesign7 {

indesign8::ApplicationSetUp generation7SetUp();
indesign8::Launch launchApplication(const std::string& bundlePath);
int applicationMain(int argc, char** argv);
// The same with another generation of the family in force (6 or 5).
indesign8::Launch launchApplication(const std::string& bundlePath, const indesign8::Generation& generation);
int applicationMain(int argc, char** argv, const indesign8::Generation& generation);

}  // namespace indesign7
