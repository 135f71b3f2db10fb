#pragma once
// Every test starts from a fresh process state and leaves none behind.

#include <gtest/gtest.h>

#include "cocoa/Cocoa.h"
#include "foundation/Clock.h"
#include "testsupport/ProcessTest.h"

class CocoaTest : public testsupport::ProcessTest {
protected:
    automation::User& user = automation::User::shared();
    cocoa::Application& app = cocoa::Application::shared();
};
