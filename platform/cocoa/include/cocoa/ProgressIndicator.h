/*
 * Keeps the settings and progress of a bar or spinner as plain fields that callers set and read
 * back. A relative step goes through the absolute setter, so both obey the same limits. The
 * running, enabled and display flags are stored apart from the number, and the inline setters here
 * change one field each without touching the others.
 */
#pragma once
// Progress indicators: a determinate or indeterminate bar, or a spinner.

#include "cocoa/View.h"

namespace cocoa {

enum class ProgressIndicatorStyle { bar, spinning };

class ProgressIndicator : public View {
public:
    explicit ProgressIndicator(ProgressIndicatorStyle style = ProgressIndicatorStyle::bar);

    ProgressIndicatorStyle style() const { return style_; }
    void setStyle(ProgressIndicatorStyle style) { style_ = style; }
    bool isIndeterminate() const { return indeterminate_; }
    void setIndeterminate(bool on) { indeterminate_ = on; }

    double minValue() const { return min_; }
    // Stores the bound alone and leaves value_ as it is, so set the range before the value.
    void setMinValue(double v) { min_ = v; }
    double maxValue() const { return max_; }
    void setMaxValue(double v) { max_ = v; }
    double doubleValue() const { return value_; }
    // Kept within minValue..maxValue.
    void setDoubleValue(double v);
    // Shares the setter's limits: with the default range and a value of 95, a step of 10 asks for
    // 105 and ends at 100.
    void incrementBy(double delta) { setDoubleValue(value_ + delta); }

    void startAnimation(Object* sender = nullptr);
    void stopAnimation(Object* sender = nullptr);
    bool isAnimating() const { return animating_; }
    // Recorded only: an indicator takes no input, but scripts enable and
    // disable it like a control.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool usesThreadedAnimation() const { return threaded_; }
    void setUsesThreadedAnimation(bool on) { threaded_ = on; }
    bool isDisplayedWhenStopped() const { return displayedWhenStopped_; }
    void setDisplayedWhenStopped(bool on) { displayedWhenStopped_ = on; }

private:
    ProgressIndicatorStyle style_;
    // Has no initializer here, unlike the fields below, so the constructor must set it.
    bool indeterminate_;
    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
    bool animating_ = false;
    bool displayedWhenStopped_ = true;
    bool enabled_ = true;
    bool threaded_ = false;
};

}  // namespace cocoa
