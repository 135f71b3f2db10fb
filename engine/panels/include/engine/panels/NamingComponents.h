#pragma once
// What each item of a naming panel's component pop-up puts into a name. The
// pop-ups of the two hosts list different components at different places, so
// the meaning of an index is a table the deliverable supplies (through its
// panel profile); the naming code asks only the table.

#include "engine/core/NameComposer.h"

namespace engine {

// The generation-9 XTension's pop-up: 0 none, 2 project, 3 layout, 4 project
// and layout, 6 sequence, 7 page range, 8 serial, 10 user, 12 extension, 14
// custom text; 1, 5, 9, 11 and 13 are separator lines.
NamingComponentTable xtensionNamingComponents();

}  // namespace engine
