#pragma once
// The Dialog Manager's alerts: the standard alert, and the numbered simple
// alerts whose text holds "^0" to "^3" for the texts given to ParamText. The
// scripted user answers them from the same queue as every other alert
// (automation::User::answerNextAlert, by button title); an alert with no
// queued answer fails loudly with its text.

#include <cstdint>
#include <string>
#include <vector>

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

// ---- simple alerts ----

// What an application's alert resource holds: the text (UTF-8, with "^0" to
// "^3" where the ParamText texts go) and the buttons, item 1 first.
struct AlertTemplate {
    std::string text;
    std::vector<std::string> buttons = {"OK"};
};

// Makes an alert known under its number, as the application's resources do.
void registerAlertTemplate(std::int16_t alertID, AlertTemplate alert);
// The texts (Mac Roman) that replace "^0" to "^3" in the alerts shown next.
void ParamText(const foundation::Str255& p0, const foundation::Str255& p1 = {}, const foundation::Str255& p2 = {},
               const foundation::Str255& p3 = {});
// Shows the alert and answers the item number of the button pressed; -1 for
// an alert number that is not known.
std::int16_t Alert(std::int16_t alertID);
std::int16_t NoteAlert(std::int16_t alertID);
std::int16_t CautionAlert(std::int16_t alertID);
std::int16_t StopAlert(std::int16_t alertID);

}  // namespace carbon
