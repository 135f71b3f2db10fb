/*
 * Holds the state of a progress display, with spinning ones starting as indeterminate.
 */
#include "cocoa/ProgressIndicator.h"

#include <algorithm>

namespace cocoa {

ProgressIndicator::ProgressIndicator(ProgressIndicatorStyle style)
    : style_(style), indeterminate_(style == ProgressIndicatorStyle::spinning) {}

// std::clamp needs ordered bounds, so min_ and max_ are sorted in case they are reversed.
void ProgressIndicator::setDoubleValue(double v) { value_ = std::clamp(v, std::min(min_, max_), std::max(min_, max_)); }

void ProgressIndicator::startAnimation(Object*) { animating_ = true; }

void ProgressIndicator::stopAnimation(Object*) { animating_ = false; }

}  // namespace cocoa
