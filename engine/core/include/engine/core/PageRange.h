#pragma once
// The page-range text of page selection type 2: a comma-separated list of
// pages and page spans, named by the page names the layout shows (section
// numbering included) or, with a leading "+", by position in the layout.
// It is read against the names of the layout's pages, gathered from the host
// by the run; an invalid text makes the layout print all its pages.

#include <string>
#include <vector>

namespace engine {

struct PageRangeResult {
    bool error = false;
    // Empty, or the print-log message that explains the error.
    std::string message;
    // Page sequence numbers (1 = first page of the layout), in the order
    // given; repeats are kept.
    std::vector<int> pages;
};

// The names the text is read against: the name of each page of the layout
// in order (the first entry is page 1), "" for a page the host gives no
// name; their count is the layout's page count.
using LayoutPageNames = std::vector<std::string>;

// Parses the text against the layout's pages.
PageRangeResult pageRangePageIndexes(const std::string& text, const LayoutPageNames& pageNames);

// The page range a name shows for a page selection (0 all pages, 1 from-to,
// 2 range text): one page name, or the first and last names joined by "-";
// from-to outside the layout names the whole layout. With isExample the
// placeholders the panels show ("1-X", "from-to"). Any other selection, or a
// layout without pages, gives "".
std::string formattedPageRangeString(long pageType, bool isExample, long fromPage, long toPage,
                                     const std::string& rangeText, const LayoutPageNames& pageNames);

// The sequence number (1..page count) of the first page whose name equals
// `name`; 0 when none does or the name is empty.
int GetPageSequenceForPageSectionName(const std::string& name, const LayoutPageNames& pageNames);

}  // namespace engine
