/*
 * Builds the table that pairs each component number stored for an output name with its kind, for
 * the code that composes names and the panels that show samples.
 */
#include "engine/panels/NamingComponents.h"

#include "engine/panels/OutputNaming.h"

namespace engine {

NamingComponentTable xtensionNamingComponents() {
    using K = NamingComponentKind;
    NamingComponentTable table;
    // NamingPanel stores a pop-up's selected index as the component number, so these numbers must
    // follow the menu order, separator lines included.
    table.items = {
        {kComponentNone, K::none},
        {1, K::separator},
        {kComponentProject, K::projectName},
        {kComponentLayout, K::layoutName},
        {kComponentProjectAndLayout, K::projectAndLayout},
        {5, K::separator},
        {kComponentFileSequence, K::fileSequence},
        {kComponentPageRange, K::pageRange},
        {kComponentSerialNumber, K::serialNumber},
        {9, K::separator},
        {kComponentUserName, K::userName},
        {11, K::separator},
        {kComponentExtension, K::extension},
        {13, K::separator},
        {kComponentCustomText, K::customText},
    };
    return table;
}

}  // namespace engine
