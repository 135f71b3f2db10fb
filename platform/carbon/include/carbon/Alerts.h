#pragma once
// The Dialog Manager's standard alert. The scripted user answers it from the
// same queue as every other alert (automation::User::answerNextAlert, by
// button title); an alert with no queued answer fails loudly with its text.

#include <cstdint>
#include <string>

#include "carbon/MacErrors.h"
#include "foundation/MacRoman.h"

namespace carbon {

enum class AlertType { stop = 0, note = 1, caution = 2, plain = 3 };

// Item numbers of the buttons.
inline constexpr std::int16_t kAlertStdAlertOKButton = 1;
inline constexpr std::int16_t kAlertStdAlertCancelButton = 2;
inline constexpr std::int16_t kAlertStdAlertOtherButton = 3;

struct AlertStdAlertParamRec {
    bool movable = false;
    // Button titles; an empty default title is "OK", empty others are absent.
    std::string defaultText;
    std::string cancelText;
    std::string otherText;
};

// Shows the alert (texts in Mac Roman) and answers the item number of the
// button pressed. Without parameters the alert has one "OK" button.
OSErr StandardAlert(AlertType type, const foundation::Str255& error, const foundation::Str255& explanation,
                    const AlertStdAlertParamRec* param, std::int16_t* itemHit);

}  // namespace carbon
