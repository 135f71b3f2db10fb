#pragma once
// The generation-6 and generation-5 InDesign applications (Lotvane6ID,
// Lotvane5ID) as generations of the same sources as generation 7: their
// records keep the document list (at most 5,000 documents) and the
// destination folder too, in a saved record and a working copy
// (indesign8/UserPrefsLayout65.h), with no range check on load. They name
// with three components of their own numbering, at most 63 characters
// (indesign8/ShortNames.h), and show "<None>" when InDesign has no document
// open. Generation 5 is generation 6 with its own name builders and a
// smaller record.

#include "indesign8/Generation.h"

namespace indesign7 {

const indesign8::Generation& generation6();
const indesign8::Generation& generation5();

}  // namespace indesign7
