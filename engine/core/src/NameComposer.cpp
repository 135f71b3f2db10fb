/*
 * Builds one output name by walking the fixed component positions in order and appending the text
 * each position's setting selects. The setting holds an index, the table turns it into a kind, and
 * the facts or custom texts supply the words, so appendComponent is the single place where a kind
 * becomes text. composeName joins the parts as they are, while composeCutJoin keeps them apart
 * until they have been shortened to a rule's length. State is passed in by the caller; none is
 * kept between calls.
 */
#include "engine/core/NameComposer.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "foundation/Strings.h"

namespace engine {

// An index the table doesn't list takes the table's own fallback kind, so a setting that holds an
// unknown number still yields a defined component.
NamingComponentKind NamingComponentTable::kindOf(long index) const {
    const auto it = items.find(index);
    return it == items.end() ? unlisted : it->second;
}

std::string NamingComponentTable::outputTypeExtension(long outputType) const {
    // The sign is tested before the cast, since a negative type would otherwise become a huge
    // index. A type outside the list has an empty extension.
    if (outputType < 0 || outputType >= static_cast<long>(outputTypeExtensions.size())) return {};
    return outputTypeExtensions[static_cast<std::size_t>(outputType)];
}

namespace {

// Appends the component at `position` to `name`, padded as the table says:
// a name is composed for every output of a run, so the parts go straight
// into it rather than through a text of their own each.
void appendComponent(std::string& name, const NamingComponentTable& table, const NameComponentSettings& settings,
                     int position, const NameFacts& facts) {
    // Reached through composeComponent with a position of the caller's choosing; one out of range
    // adds nothing, so that caller gets an empty string.
    if (position < 0 || position >= kNamingComponentCount) return;
    const auto at = static_cast<std::size_t>(position);
    const NamingComponentKind kind = table.kindOf(settings.components[at]);
    const bool padded = table.paddedKinds.contains(kind);
    auto put = [&](std::string_view text) {
        if (padded) {
            // Padded to the width in UTF-16 units, as the host counts a name.
            const long width =
                table.paddingLimit > 0 ? std::min(settings.numberWidth, table.paddingLimit) : settings.numberWidth;
            const auto length = static_cast<long>(foundation::utf16Length(text));
            if (width > length) name.append(static_cast<std::size_t>(width - length), '0');
        }
        name.append(text);
    };
    // Room for any 64-bit integer, which needs at most 20 characters with its sign. The view that
    // number returns points into this buffer, so it must be used before the next call overwrites
    // it.
    char digits[24];
    auto number = [&](std::int64_t n) {
        return std::string_view(
            digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
    };
    using K = NamingComponentKind;
    switch (kind) {
        case K::projectName: put(facts.documentName); return;
        case K::layoutName: put(facts.layoutName); return;
        case K::projectAndLayout:
            if (padded) {
                // Joined first so that the zeros go in front of the whole pair: at width 6, "A"
                // and "B" give "000A_B". Two separate puts would pad each half.
                put(facts.documentName + "_" + facts.layoutName);
            } else {
                name += facts.documentName;
                name += '_';
                name += facts.layoutName;
            }
            return;
        case K::fileSequence: put(number(facts.fileSequence)); return;
        // The range is worked out only when a component asks for it, and a missing callback counts
        // as empty text. The temporary string lives until put has copied it.
        case K::pageRange: put(facts.pageRange ? facts.pageRange() : std::string()); return;
        case K::serialNumber: put(number(facts.serialNumbers[at])); return;
        case K::userName: put(facts.userName); return;
        case K::extension: put(facts.extension); return;
        case K::customText: put(settings.customTexts[at]); return;
        case K::none:
        case K::separator: return;
    }
}

}  // namespace

std::string composeComponent(const NamingComponentTable& table, const NameComponentSettings& settings, int position,
                             const NameFacts& facts) {
    std::string text;
    appendComponent(text, table, settings, position, facts);
    return text;
}

std::string composeName(const NamingComponentTable& table, const NameComponentSettings& settings,
                        const NameFacts& facts) {
    std::string name;
    for (int i = 0; i < kNamingComponentCount; ++i) appendComponent(name, table, settings, i, facts);
    return name;
}

// With sizes 10, 6 and 4, a length of 12 and steps that keep 5 of the first and 2 of the second,
// the first step cuts 5 and the second only the 3 still needed. If the steps run out first, the
// total stays above the length.
void cutComponents(std::span<std::string> components, std::size_t length, std::span<const ComponentCut> order) {
    std::size_t total = 0;
    for (const std::string& c : components) total += c.size();
    // Taking one character at a time from the first step above its floor
    // comes to the same as cutting each step by as much as it can give.
    for (const ComponentCut& step : order) {
        // Past this test the total exceeds the length, so the unsigned subtraction below can't
        // wrap; the test against the step's floor protects the other one in the same way.
        if (total <= length) return;
        if (step.position < 0 || static_cast<std::size_t>(step.position) >= components.size()) continue;
        std::string& c = components[static_cast<std::size_t>(step.position)];
        if (c.size() <= step.keeps) continue;
        const std::size_t cut = std::min(c.size() - step.keeps, total - length);
        c.resize(c.size() - cut);
        total -= cut;
    }
}

// The order of steps matters: characters are replaced before cutting and never in the extension,
// the cut leaves room for the extension if the rule counts it, and the capacity then clips the
// finished name, extension included.
std::string composeCutJoin(const NamingComponentTable& table, const NameComponentSettings& settings,
                           const NameFacts& facts, const ComponentCutRule& rule, std::string_view extension) {
    const int count = std::clamp(rule.componentCount, 0, kNamingComponentCount);
    std::array<std::string, kNamingComponentCount> components;
    for (int i = 0; i < count; ++i) {
        std::string& c = components[static_cast<std::size_t>(i)];
        appendComponent(c, table, settings, i, facts);
        if (rule.replaced != 0) std::replace(c.begin(), c.end(), rule.replaced, rule.replacement);
    }
    // Only the positions in use are offered for cutting, so a step that names a later one is
    // skipped.
    const std::span<std::string> used(components.data(), static_cast<std::size_t>(count));
    // The inner minimum stops the unsigned room from wrapping: a length of 31 with a 4-byte
    // extension leaves 27, and an extension longer than the length leaves 0.
    const std::size_t room =
        !rule.extensionCounts ? rule.length : rule.length - std::min(rule.length, extension.size());
    cutComponents(used, room, rule.order);

    std::string name;
    for (const std::string& c : used) name += c;
    // Must come before the extension is added, because afterwards the name would no longer be
    // empty. Without this flag the untitled name is used only when the extension is empty too.
    if (name.empty() && rule.untitledBeforeExtension) name = rule.untitled;
    name += extension;
    if (name.size() > rule.capacity) name.resize(rule.capacity);
    if (name.empty()) name = rule.untitled;
    return name;
}

// Only the last dot counts, so "a.b.c" gives "a.b". A name whose only dot comes first, such as
// ".abc", is kept whole rather than becoming empty.
std::string projectNameWithoutExtension(const std::string& projectName) {
    const std::size_t dot = projectName.rfind('.');
    if (dot == std::string::npos || dot == 0) return projectName;
    return projectName.substr(0, dot);
}

}  // namespace engine
