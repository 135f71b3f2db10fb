#pragma once
// The host's open documents, as the document and project groups serve them.
// The document model (projects, layouts, pages, boxes, pictures, fonts)
// lives here; until it is filled in the host has no document open and every
// document query answers "not found".

#include <cstdint>
#include <string>

#include "xdk/FuncGroups.h"

namespace qxphost {

class HostDocuments {
public:
    std::int32_t openDocumentCount() const { return 0; }
    xdk::XTError currentDocument(xdk::DocID* out) const;
    xdk::XTError documentByIndex(std::int32_t index, xdk::DocID* out) const;
    xdk::XTError makeCurrent(xdk::DocID doc);
    // Opening documents comes with the document model.
    xdk::XTError openFile(const std::string& path, std::uint32_t flags);
};

}  // namespace qxphost
