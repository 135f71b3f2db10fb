#include "qxphost/Documents.h"

namespace qxphost {

xdk::XTError HostDocuments::currentDocument(xdk::DocID* out) const {
    if (out) *out = xdk::kNoDocument;
    return xdk::kXTErrNotFound;
}

xdk::XTError HostDocuments::documentByIndex(std::int32_t, xdk::DocID* out) const {
    if (out) *out = xdk::kNoDocument;
    return xdk::kXTErrNotFound;
}

xdk::XTError HostDocuments::makeCurrent(xdk::DocID) { return xdk::kXTErrNotFound; }

xdk::XTError HostDocuments::openFile(const std::string&, std::uint32_t) { return xdk::kXTErrNotSupported; }

}  // namespace qxphost
