#pragma once
// The preflight's host queries (PreflightHostQueries) as calls of the box,
// text-box, picture and info groups and of the layers and drop-shadow
// XTensions' groups. Each generation binds the groups its own way and hands
// them over through groups(); a group it does not have (nullptr) answers
// "nothing". The page count comes from the generation too.

#include "xdk/PreflightGroups.h"
#include "xtshared/PreflightHostQueries.h"

namespace xtshared {

struct PreflightGroups {
    const xdk::XTBoxGroup* box = nullptr;
    const xdk::XTTextBoxGroup* textBox = nullptr;
    const xdk::XTPictureGroup* picture = nullptr;
    const xdk::XTInfoGroup* info = nullptr;
    const xdk::XTLayersGroup* layers = nullptr;
    const xdk::XTDropShadowGroup* dropShadow = nullptr;
};

class PreflightHostGroups : public PreflightHostQueries {
public:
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
    std::optional<xdk::Handle> pictureUsage(HostItemRef box, std::int32_t kind) override;
    xdk::XTError updatePicture(HostItemRef box) override;

protected:
    // The groups as bound now (they may change between runs).
    virtual PreflightGroups groups() const = 0;
};

}  // namespace xtshared
