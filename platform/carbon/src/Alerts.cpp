#include "carbon/Alerts.h"

#include <array>
#include <map>
#include <mutex>
#include <vector>

#include "automation/User.h"
#include "foundation/ProcessReset.h"

namespace carbon {
namespace {

struct SimpleAlerts {
    std::mutex mutex;
    std::map<std::int16_t, AlertTemplate> templates;
    std::array<std::string, 4> params;  // UTF-8
};

SimpleAlerts& simpleAlerts() {
    static SimpleAlerts s;
    static const foundation::ProcessResetRegistration reset{"carbon.alerts", foundation::ResetLayer::Cocoa + 10, [] {
                                                                std::lock_guard g(simpleAlerts().mutex);
                                                                simpleAlerts().templates.clear();
                                                                simpleAlerts().params = {};
                                                            }};
    return s;
}

automation::AlertStyle styleOf(AlertType type) {
    switch (type) {
        case AlertType::stop: return automation::AlertStyle::critical;
        case AlertType::caution: return automation::AlertStyle::warning;
        case AlertType::note:
        case AlertType::plain: break;
    }
    return automation::AlertStyle::informational;
}

// The template's text with "^0" to "^3" replaced, in one pass so that a
// parameter holding "^1" stays as it is.
std::string filledText(const std::string& text, const std::array<std::string, 4>& params) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
            out += params[static_cast<std::size_t>(text[i + 1] - '0')];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::int16_t showSimpleAlert(std::int16_t alertID, AlertType type) {
    automation::AlertRecord record;
    {
        SimpleAlerts& s = simpleAlerts();
        std::lock_guard g(s.mutex);
        auto it = s.templates.find(alertID);
        if (it == s.templates.end()) return -1;
        record.messageText = filledText(it->second.text, s.params);
        record.buttons = it->second.buttons.empty() ? std::vector<std::string>{"OK"} : it->second.buttons;
    }
    record.style = styleOf(type);
    const std::size_t index = automation::User::shared().takeAlertAnswer(std::move(record));
    return static_cast<std::int16_t>(index + 1);
}

}  // namespace

void registerAlertTemplate(std::int16_t alertID, AlertTemplate alert) {
    SimpleAlerts& s = simpleAlerts();
    std::lock_guard g(s.mutex);
    s.templates[alertID] = std::move(alert);
}

void ParamText(const foundation::Str255& p0, const foundation::Str255& p1, const foundation::Str255& p2,
               const foundation::Str255& p3) {
    SimpleAlerts& s = simpleAlerts();
    std::lock_guard g(s.mutex);
    s.params = {p0.utf8(), p1.utf8(), p2.utf8(), p3.utf8()};
}

std::int16_t Alert(std::int16_t alertID) { return showSimpleAlert(alertID, AlertType::plain); }
std::int16_t NoteAlert(std::int16_t alertID) { return showSimpleAlert(alertID, AlertType::note); }
std::int16_t CautionAlert(std::int16_t alertID) { return showSimpleAlert(alertID, AlertType::caution); }
std::int16_t StopAlert(std::int16_t alertID) { return showSimpleAlert(alertID, AlertType::stop); }

OSErr StandardAlert(AlertType type, const foundation::Str255& error, const foundation::Str255& explanation,
                    const AlertStdAlertParamRec* param, std::int16_t* itemHit) {
    automation::AlertRecord record;
    record.messageText = error.utf8();
    record.informativeText = explanation.utf8();
    record.style = styleOf(type);
    // Buttons in the order the alert shows them, with the item number each answers.
    std::vector<std::int16_t> items;
    const std::string defaultText = param && !param->defaultText.empty() ? param->defaultText : "OK";
    record.buttons.push_back(defaultText);
    items.push_back(kAlertStdAlertOKButton);
    if (param && !param->cancelText.empty()) {
        record.buttons.push_back(param->cancelText);
        items.push_back(kAlertStdAlertCancelButton);
    }
    if (param && !param->otherText.empty()) {
        record.buttons.push_back(param->otherText);
        items.push_back(kAlertStdAlertOtherButton);
    }
    const std::size_t index = automation::User::shared().takeAlertAnswer(std::move(record));
    if (itemHit) *itemHit = index < items.size() ? items[index] : kAlertStdAlertOKButton;
    return noErr;
}

}  // namespace carbon
