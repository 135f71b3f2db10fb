#pragma once
// The GoogleTest base of every in-process test: a fresh process per test (see
// ProcessFixture). A suite derives from it and keeps only what is its own.

#include <gtest/gtest.h>

#include "testsupport/ProcessFixture.h"

namespace testsupport {

class ProcessTest : public ::testing::Test {
protected:
    explicit ProcessTest(ProcessOptions options = {}) : process(options) {}

    const std::string& home() const { return process.home(); }

    // Declared first, so it is made before and destroyed after everything a
    // derived suite holds.
    ProcessFixture process;
};

}  // namespace testsupport
