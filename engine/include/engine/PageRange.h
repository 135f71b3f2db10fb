#pragma once
// The page-range text of page selection type 2: a comma-separated list of
// pages and page spans, named by the page names the layout shows (section
// numbering included) or, with a leading "+", by position in the layout.
// It is read while the host asks for the job's settings, with the document
// to output current; an invalid text makes the layout print all its pages.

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

// Parses the text against the current layout of the registered host.
PageRangeResult pageRangePageIndexes(const std::string& text);

// The sequence number (1..page count) of the first page of the current
// layout whose page name equals `name`; 0 when none does, the name is
// empty or no host is registered.
int GetPageSequenceForPageSectionName(const std::string& name);

}  // namespace engine
