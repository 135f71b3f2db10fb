/*
 * Works out the renamed and the saved file name from the dialog's current settings, builds the
 * example slug line from them and puts it in the example field. installCustomSlugExample hooks
 * this up as the refresh that slugExampleRefresh() holds.
 */
#include "xtension7/CustomSlug7.h"

#include "MyLibrariesQ8XT/XTDialogs.h"
#include "xtension7/BatchPrint.h"
#include "xtension7/OutputNames7.h"
#include "xtension7/UserPrefs.h"

namespace xtension7 {

void SetCustomSlugExampleTextField() {
    const SettingsRecord& dialog = G_CURDLGSETTINGS();
    foundation::Str255 renamed;
    foundation::Str255 saved;
    GetRenamedFileName(dialog, renamed, exampleNameRunState(dialog), true);
    GetPrintToFileFileName(dialog, saved, exampleNameRunState(dialog), true);
    const std::string line = BuildExampleCustomSlugString(dialog, {renamed.utf8(), saved.utf8()});
    // The line is held in a length-prefixed string, as the control's text.
    mylib::xd_txt_settext(kCustomSlugExampleItem, foundation::Str255::fromUtf8(line));
}

void installCustomSlugExample() { slugExampleRefresh() = SetCustomSlugExampleTextField; }

}  // namespace xtension7
