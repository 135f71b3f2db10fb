#pragma once
// Every test starts from a fresh process state and leaves none behind.

#include <gtest/gtest.h>

#include "cocoa/Cocoa.h"
#include "foundation/Clock.h"

class CocoaTest : public ::testing::Test {
protected:
    void SetUp() override {
        cocoa::resetForTesting();
        foundation::Clock::setFixed(1'450'000'000.0);
    }
    void TearDown() override {
        cocoa::resetForTesting();
        foundation::Clock::useSystemTime();
    }
    automation::User& user = automation::User::shared();
    cocoa::Application& app = cocoa::Application::shared();
};
