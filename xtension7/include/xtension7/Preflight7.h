#pragma once
// This generation's preflight of one layout (PreflightDocument): the
// document's missing fonts, then every item of every spread, judged by the
// engine's preflight rules (engine/core/PreflightRules.h) with this
// generation's texts and checks as data; pictures are judged by the facts
// GetPictureInfo gathers (PictureInfo7.h). Each problem becomes a row of the
// preflight list (PreflightReport7.h); a layout with problems is then
// skipped, stops the run, goes on, or the user is asked through the
// print-log window.

#include <string>

#include "engine/core/PreflightRules.h"
#include "xtension7/PictureInfo7.h"
#include "xtension7/PreflightReport7.h"
#include "xtension7/SettingsRecord.h"
#include "xtshared/PreflightFactsXT.h"

namespace xtension7 {

// The rows' texts and the checks this generation makes.
const engine::PreflightRulesProfile& preflightRules7();
// The preflight block of the settings as the rules take it.
engine::PreflightSettings preflightSettings7(const SettingsRecord& settings);
// A picture's facts as the rules judge them; `box` holds what the box
// record told (presence, suppression, scales).
engine::PreflightPictureFacts pictureFactsOf(const PictureInfo& info, engine::PreflightPictureFacts box);

// The item facts of the current layout, with pictures read by
// GetPictureInfo.
class PreflightFacts7 : public xtshared::PreflightFactsXT {
public:
    using PreflightFactsXT::PreflightFactsXT;
    // The fonts the picture box's EPS picture names (the usage record's
    // font list), UTF-8.
    std::vector<std::string> epsFontNames(xtshared::HostItemRef box);

protected:
    engine::PreflightPictureFacts pictureFacts(xtshared::HostItemRef box, const xdk::BoxRecord& record) override;
};

// What the preflight asks of the print-log window.
class PreflightWindow7 {
public:
    virtual ~PreflightWindow7() = default;
    // A layout's preflight starts: the question hidden, its buttons dimmed.
    virtual void started() {}
    // A row was added to the list (its index in the list).
    virtual void rowAdded(std::size_t /*index*/, const PreflightRow7& /*row*/) {}
    // The question is asked: a beep, the question and its three buttons
    // shown, the window's Stop dimmed.
    virtual void askStarted() {}
    // Lets one event through while the question waits; false when the wait
    // must end as a stop (the window closed, Command-period).
    virtual bool waitForAnswer() = 0;
    virtual void askEnded() {}
};

// The outcome of a layout's preflight, as the batch takes it: status7::kOK
// to output it, kSkipped or kStopped.
long PreflightDocument(PreflightFacts7& facts, const SettingsRecord& settings, const std::string& layoutName,
                       const std::string& projectName, PreflightRows7& rows, PreflightWindow7& window);

}  // namespace xtension7
