#pragma once
// Controls: views with a value, a title, an enabled state, a text colour
// and a target-action.

#include <string>

#include "cocoa/View.h"
#include "foundation/Value.h"

namespace cocoa {

enum class BackgroundStyle { normal, raised, lowered, emphasized };

class Control : public View {
public:
    Control() = default;
    explicit Control(const Rect& frame) : View(frame) {}

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

    // The value as text; the number accessors read the leading number of
    // the text (0 when there is none), as the platform does.
    virtual std::string stringValue() const { return stringValue_; }
    virtual void setStringValue(const std::string& value) { stringValue_ = value; }
    long integerValue() const;
    int intValue() const { return static_cast<int>(integerValue()); }
    double doubleValue() const;
    virtual void setIntegerValue(long value);
    virtual void setDoubleValue(double value);

    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    BackgroundStyle backgroundStyle() const { return backgroundStyle_; }
    void setBackgroundStyle(BackgroundStyle style) { backgroundStyle_ = style; }

    // Target-action: the action runs with this control as the sender.
    void setAction(Action action) { action_ = std::move(action); }
    template <class C>
    void setAction(C* target, void (C::*method)(Object*)) {
        action_ = [target, method](Object* sender) { (target->*method)(sender); };
    }
    bool hasAction() const { return static_cast<bool>(action_); }
    const Action& action() const { return action_; }
    // Sends the action; false when there is none.
    bool sendAction();

    void declareConnections(Connections& connections) override;

private:
    bool enabled_ = true;
    std::string title_;
    std::string stringValue_;
    Color textColor_ = Color::black;
    BackgroundStyle backgroundStyle_ = BackgroundStyle::normal;
    Action action_;
};

}  // namespace cocoa
