#pragma once
// The preflight's view of the host (engine::PreflightHost) over the box,
// text-box, picture and info groups and the layers and drop-shadow
// XTensions' groups bound at setup.

#include "engine/PreflightHost.h"

namespace xtension9 {

class PreflightHostXT : public engine::PreflightHost {
public:
    int pageCount() override;
    engine::SpreadRef spreadOfPage(int page) override;
    std::vector<engine::BoxRef> itemsOfSpread(engine::SpreadRef spread) override;
    std::optional<xdk::Handle> boxRecord(engine::BoxRef box) override;
    engine::HostError boxPageName(engine::BoxRef box, std::optional<std::string>& name) override;
    bool isBoxOnVisibleLayer(engine::BoxRef box) override;
    bool isShadowBox(engine::BoxRef box) override;
    std::optional<xdk::Handle> textLines(engine::BoxRef box) override;

    std::optional<xdk::Handle> missingFonts() override;
    bool findFontByName(const std::string& macRomanName, std::int32_t kind) override;

    std::optional<std::int32_t> pictureLinkStatus(engine::BoxRef box) override;
    std::optional<std::int32_t> pictureSourceKind(engine::BoxRef box) override;
    bool pictureFileExists(engine::BoxRef box) override;
    std::optional<std::string> picturePath(engine::BoxRef box) override;
    std::optional<foundation::FourCharCode> pictureFileType(engine::BoxRef box) override;
    std::optional<foundation::FourCharCode> pictureColorSpace(engine::BoxRef box) override;
    std::optional<double> pictureResolution(engine::BoxRef box) override;
    std::optional<xdk::Handle> epsFontList(engine::BoxRef box) override;
    engine::HostError updatePicture(engine::BoxRef box) override;
};

// Registers the XTension's preflight host with the engine; called at setup
// once the groups are bound.
void SetupPreflightHost();
// Withdraws it; called when the XTension goes away.
void ReleasePreflightHost();

}  // namespace xtension9
