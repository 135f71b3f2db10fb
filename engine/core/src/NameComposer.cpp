#include "engine/core/NameComposer.h"

#include <algorithm>

#include "engine/core/LotvaneCommonMethods.h"

namespace engine {

NamingComponentKind NamingComponentTable::kindOf(long index) const {
    const auto it = items.find(index);
    return it == items.end() ? unlisted : it->second;
}

std::string NamingComponentTable::outputTypeExtension(long outputType) const {
    if (outputType < 0 || outputType >= static_cast<long>(outputTypeExtensions.size())) return {};
    return outputTypeExtensions[static_cast<std::size_t>(outputType)];
}

std::string composeComponent(const NamingComponentTable& table, const NameComponentSettings& settings, int position,
                             const NameFacts& facts) {
    if (position < 0 || position >= kNamingComponentCount) return {};
    const auto at = static_cast<std::size_t>(position);
    const NamingComponentKind kind = table.kindOf(settings.components[at]);
    auto shown = [&](const std::string& text) {
        if (!table.paddedKinds.contains(kind)) return text;
        const long width =
            table.paddingLimit > 0 ? std::min(settings.numberWidth, table.paddingLimit) : settings.numberWidth;
        return LotvaneCommonMethods::stringAddingLeadingZeros(text, width);
    };
    using K = NamingComponentKind;
    switch (kind) {
        case K::projectName: return shown(facts.documentName);
        case K::layoutName: return shown(facts.layoutName);
        case K::projectAndLayout: return shown(facts.documentName + "_" + facts.layoutName);
        case K::fileSequence: return shown(std::to_string(facts.fileSequence));
        case K::pageRange: return shown(facts.pageRange ? facts.pageRange() : std::string());
        case K::serialNumber: return shown(std::to_string(facts.serialNumbers[at]));
        case K::userName: return shown(facts.userName);
        case K::extension: return shown(facts.extension);
        case K::customText: return shown(settings.customTexts[at]);
        case K::none:
        case K::separator: return {};
    }
    return {};
}

std::string composeName(const NamingComponentTable& table, const NameComponentSettings& settings,
                        const NameFacts& facts) {
    std::string name;
    for (int i = 0; i < kNamingComponentCount; ++i) name += composeComponent(table, settings, i, facts);
    return name;
}

std::string projectNameWithoutExtension(const std::string& projectName) {
    const std::size_t dot = projectName.rfind('.');
    if (dot == std::string::npos || dot == 0) return projectName;
    return projectName.substr(0, dot);
}

}  // namespace engine
