#pragma once
// The XTension's preflight facts (engine::PreflightFactsSource) gathered
// from the host's answers: the spread walk, box records, text lines, the
// missing-font list and EPS font blocks read with bounds checks, and the
// host's codes turned into the engine's plain facts.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/run/PreflightFactsSource.h"
#include "xdk/HostRecords.h"
#include "xtshared/PreflightHostQueries.h"

namespace xtshared {

class PreflightFactsXT : public engine::PreflightFactsSource {
public:
    explicit PreflightFactsXT(PreflightHostQueries& host) : host_(host) {}

    std::vector<engine::PreflightItemRef> itemsOfCurrentLayout() override;
    std::optional<engine::PreflightItemFacts> itemFacts(engine::PreflightItemRef item) override;
    std::vector<std::string> missingFonts() override;
    bool findFont(const std::string& name) override;
    bool updatePicture(engine::PreflightItemRef item) override;

protected:
    // The facts of a picture box that holds a picture and is no shadow.
    virtual engine::PreflightPictureFacts pictureFacts(HostItemRef box, const xdk::BoxRecord& record);

    PreflightHostQueries& host_;
};

// ---- the host's records and codes as facts ----

// What a box record tells of its item; the rest comes from other queries.
engine::PreflightItemFacts itemFactsFromBoxRecord(const xdk::BoxRecord& record);
engine::PictureLink pictureLinkFromStatus(std::int32_t status);
// PictureColorSpace::unknown for a code the preflight does not know.
engine::PictureColorSpace colorSpaceFromCode(foundation::FourCharCode code);
bool isEPSFileType(foundation::FourCharCode type);
// The missing-font list's names (UTF-8).
std::vector<std::string> missingFontNames(const xdk::Handle& list);
// The font names (UTF-8) of an EPS picture's font block: length-prefixed
// Mac Roman names back to back. A name cut short by the end of the block
// ends the list; empty names (padding) are passed over.
std::vector<std::string> epsFontNames(const xdk::Handle& block);
// Looks a font up with each of kEPSFontLookupKinds in turn until one finds
// it; lookup takes the name in Mac Roman bytes.
bool findFontOfAnyKind(const std::string& name,
                       const std::function<bool(const std::string& macRomanName, std::int32_t kind)>& lookup);

}  // namespace xtshared
