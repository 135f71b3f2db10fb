// The page names a range text is read against, gathered from the host's
// current layout.

#include "engine/run/HostPages.h"

#include <gtest/gtest.h>

#include "FakeOutputHost.h"

namespace {

using enginetest::FakeLayout;
using enginetest::FakeOutputHost;
using enginetest::FakeProject;

TEST(RangePageNames, SkipMasterPagesOnlyWhileTheyAreHidden) {
    FakeOutputHost host;
    host.addOpenDocument(FakeProject{"Book.qxp", {FakeLayout{"Layout 1", {"1", "2", "3", "4"}, 2}}});
    EXPECT_EQ(engine::rangePageNames(host), (engine::LayoutPageNames{"1", "2", "3", "4"}));
    EXPECT_EQ(engine::GetPageSequenceForPageSectionName("4", engine::rangePageNames(host)), 4);
    // While the layout shows its master pages the host's list is read from
    // its start, so the masters take the first places.
    host.showMasters = true;
    EXPECT_EQ(engine::rangePageNames(host), (engine::LayoutPageNames{"", "", "1", "2"}));
    EXPECT_EQ(engine::GetPageSequenceForPageSectionName("1", engine::rangePageNames(host)), 3);
    EXPECT_EQ(engine::GetPageSequenceForPageSectionName("4", engine::rangePageNames(host)), 0);
}

TEST(RangePageNames, AListWithoutMasterPagesIsReadFromItsStart) {
    FakeOutputHost host;
    host.addOpenDocument(FakeProject{"Book.qxp", {FakeLayout{"Layout 1", {"1", "2", "3", "4"}, 2}}});
    // The fake lists its masters first: read from the start, they take the
    // first places whether or not the layout shows them.
    for (const bool shows : {false, true}) {
        host.showMasters = shows;
        EXPECT_EQ(engine::rangePageNames(host, false), (engine::LayoutPageNames{"", "", "1", "2"})) << shows;
    }
}

TEST(RangePageNames, NoDocumentGivesNoPages) {
    FakeOutputHost host;
    EXPECT_TRUE(engine::rangePageNames(host).empty());
}

}  // namespace
