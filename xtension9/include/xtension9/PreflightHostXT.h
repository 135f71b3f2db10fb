#pragma once
// The preflight's host queries (PreflightHostQueries) over the box,
// text-box, picture and info groups and the layers and drop-shadow
// XTensions' groups bound at setup.

#include "xtshared/PreflightHostQueries.h"

namespace xtension9 {

using xtshared::HostItemRef;
using xtshared::HostSpreadRef;
using xtshared::kNoHostSpread;

class PreflightHostXT : public xtshared::PreflightHostQueries {
public:
    int pageCount() override;
    HostSpreadRef spreadOfPage(int page) override;
    std::vector<HostItemRef> itemsOfSpread(HostSpreadRef spread) override;
    std::optional<xdk::Handle> boxRecord(HostItemRef box) override;
    xdk::XTError boxPageName(HostItemRef box, std::optional<std::string>& name) override;
    bool isBoxOnVisibleLayer(HostItemRef box) override;
    bool isShadowBox(HostItemRef box) override;
    std::optional<xdk::Handle> textLines(HostItemRef box) override;

    std::optional<xdk::Handle> missingFonts() override;
    bool findFontByName(const std::string& macRomanName, std::int32_t kind) override;

    std::optional<std::int32_t> pictureLinkStatus(HostItemRef box) override;
    std::optional<std::int32_t> pictureSourceKind(HostItemRef box) override;
    bool pictureFileExists(HostItemRef box) override;
    std::optional<std::string> picturePath(HostItemRef box) override;
    std::optional<foundation::FourCharCode> pictureFileType(HostItemRef box) override;
    std::optional<foundation::FourCharCode> pictureColorSpace(HostItemRef box) override;
    std::optional<double> pictureResolution(HostItemRef box) override;
    std::optional<xdk::Handle> epsFontList(HostItemRef box) override;
    xdk::XTError updatePicture(HostItemRef box) override;
};

// Registers the XTension's preflight facts and profile with the engine;
// called at setup once the groups are bound.
void SetupPreflightHost();
// Withdraws the facts; called when the XTension goes away.
void ReleasePreflightHost();

}  // namespace xtension9
