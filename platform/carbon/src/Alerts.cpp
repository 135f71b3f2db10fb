#include "carbon/Alerts.h"

#include <vector>

#include "automation/User.h"

namespace carbon {

OSErr StandardAlert(AlertType type, const foundation::Str255& error, const foundation::Str255& explanation,
                    const AlertStdAlertParamRec* param, std::int16_t* itemHit) {
    automation::AlertRecord record;
    record.messageText = error.utf8();
    record.informativeText = explanation.utf8();
    switch (type) {
        case AlertType::stop: record.style = automation::AlertStyle::critical; break;
        case AlertType::caution: record.style = automation::AlertStyle::warning; break;
        case AlertType::note:
        case AlertType::plain: record.style = automation::AlertStyle::informational; break;
    }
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
