#pragma once
// A box groups views under a title.

#include <string>

#include "cocoa/View.h"

namespace cocoa {

class Box : public View {
public:
    Box() = default;
    explicit Box(std::string title) : title_(std::move(title)) {}
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }

private:
    std::string title_;
};

}  // namespace cocoa
