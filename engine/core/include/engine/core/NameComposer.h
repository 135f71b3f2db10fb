#pragma once
// One composer for every output name built of components: four positions,
// each showing a component chosen by its pop-up index, joined in order. What
// an index means, which components are padded with leading zeros and the
// extensions are the deliverable's numbering (NamingComponentTable); the
// facts a name shows are handed in (NameFacts), so the same composer serves
// the naming panels' examples, a run's names and another host's builders.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr int kNamingComponentCount = 4;

enum class NamingComponentKind {
    // Gives nothing and hides both the sample and the custom-text field.
    none,
    // A separator line of the pop-up: gives nothing and leaves the fields as
    // they were.
    separator,
    projectName,  // the document's name without its extension
    layoutName,
    projectAndLayout,
    fileSequence,
    pageRange,
    serialNumber,
    userName,
    extension,
    customText,
};

struct NamingComponentTable {
    std::map<long, NamingComponentKind> items;
    // What an index the table does not list means.
    NamingComponentKind unlisted = NamingComponentKind::none;
    // The example's stand-in for the document's name.
    std::string projectSample = "[Project]";
    // The extension of a renamed print job (the host's document type).
    std::string documentExtension = ".qxp";
    // The save-to-file extension by output type; other types give nothing.
    std::vector<std::string> outputTypeExtensions = {".ps", ".pdf"};
    // The components padded on the left with "0" to the name's number width.
    std::set<NamingComponentKind> paddedKinds = {NamingComponentKind::fileSequence, NamingComponentKind::pageRange,
                                                 NamingComponentKind::serialNumber};
    // The widest padding (a fixed-capacity name); 0: no limit.
    long paddingLimit = 0;

    NamingComponentKind kindOf(long index) const;
    // The output type's extension, "" for a type without one.
    std::string outputTypeExtension(long outputType) const;
    // Whether index is the serial-number component (whose counter a run
    // carries on to the next session).
    bool isSerialNumber(long index) const { return kindOf(index) == NamingComponentKind::serialNumber; }
};

// How one name is set up: the component index and custom text of each
// position, and the number width.
struct NameComponentSettings {
    std::array<long, kNamingComponentCount> components{};
    std::array<std::string, kNamingComponentCount> customTexts{};
    long numberWidth = 0;
};

// What a name shows. Texts are handed on as they are (a host that names in
// Mac Roman gives Mac Roman texts). The page range is asked only when a
// component shows it, since finding page names may ask the host.
struct NameFacts {
    std::string documentName;  // without its extension
    std::string layoutName;
    std::int64_t fileSequence = 0;
    std::function<std::string()> pageRange;
    // The serial number each position shows.
    std::array<std::int64_t, kNamingComponentCount> serialNumbers{};
    std::string userName;
    std::string extension;
};

// The text of the component at `position` (0..3); "" for another position.
std::string composeComponent(const NamingComponentTable& table, const NameComponentSettings& settings, int position,
                             const NameFacts& facts);
// The four components joined in order.
std::string composeName(const NamingComponentTable& table, const NameComponentSettings& settings,
                        const NameFacts& facts);

// Names held to a length, as the older builders make them: a few components,
// each built alone, lose characters from their ends in a fixed order until
// they fit, then are joined. Which component gives first and how far is the
// builder's data.

// One step of the cut: the position characters are taken from, from its end,
// and how many it keeps at least.
struct ComponentCut {
    int position = 0;
    std::size_t keeps = 0;
};

// Takes what the components have over `length` together, character by
// character from the end, from each step's component in turn until it is
// down to what it keeps. When every step is at its floor the components stay
// longer than `length`.
void cutComponents(std::span<std::string> components, std::size_t length, std::span<const ComponentCut> order);

struct ComponentCutRule {
    int componentCount = 3;
    // What the components may hold together (with the extension when
    // `extensionCounts`).
    std::size_t length = 0;
    std::span<const ComponentCut> order;
    // Whether the extension is part of `length`; otherwise it follows the cut
    // components.
    bool extensionCounts = false;
    // Whether empty components become the untitled name before the extension
    // follows; otherwise only a name empty with its extension does.
    bool untitledBeforeExtension = true;
    // A character each component has replaced before the cut (0: none), such
    // as ":" where the name joins a colon-separated path.
    char replaced = 0;
    char replacement = 0;
    // The most the joined name holds (a length-prefixed string).
    std::size_t capacity = 255;
    std::string_view untitled = "Untitled";
};

// Compose, cut, join: the first `componentCount` components, each built
// alone, cut to the rule's length, joined with the extension, held to the
// capacity, and the untitled name where nothing is left.
std::string composeCutJoin(const NamingComponentTable& table, const NameComponentSettings& settings,
                           const NameFacts& facts, const ComponentCutRule& rule, std::string_view extension);

// A document's file name without its extension ("Brochure.qxp" ->
// "Brochure"); a name that only starts with a dot keeps it.
std::string projectNameWithoutExtension(const std::string& projectName);

}  // namespace engine
