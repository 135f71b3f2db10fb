// The item-list group: lists of tagged items that XTensions make, change and
// give to dialog controls. A list handed out is a copy, so a control never
// shares memory with what an XTension disposes.

#include <algorithm>
#include <atomic>
#include <cstring>

#include "DialogModel.h"
#include "GroupTables.h"
#include "HostImpl.h"
#include "qxphost/Diagnostics.h"
#include "xdk/MetalistGroup.h"

// The contents behind the handle that XTensions hold. Each item is a tag, an owner and a block of
// bytes; only picture items have their bytes read here.
struct xdk::XTMetalist {
    std::vector<qxphost::MetalistItem> items;
};

namespace qxphost {

namespace {

using Kind = xdk::DialogControlKind;

std::atomic<int> gLiveMetalists{0};

// Takes the items by value, so the new list has its own copy. It raises the count that
// disposeMetalist lowers; a list deleted any other way would leave the count too high.
xdk::MetalistRef makeMetalist(std::vector<MetalistItem> items) {
    ++gLiveMetalists;
    return new xdk::XTMetalist{std::move(items)};
}

// Null when no host runs, the dialog is unknown or it has no such control. Callers report all
// three as not found.
HostControl* controlOf(xdk::DialogRef dialog, xdk::DialogItem item) {
    Host* h = Host::current();
    xdk::DialogRef d = h ? h->impl().dialogs.resolve(dialog) : nullptr;
    return d ? d->control(item) : nullptr;
}

bool showsPicture(const HostControl& c) {
    return c.kind == Kind::pictureCheckBox || c.kind == Kind::pictureButton || c.kind == Kind::picture;
}

// Reads four bytes without checking the length, relying on addItem to have refused picture items
// of the wrong size. The bytes 01 01 00 00 give 257.
std::int32_t pictureOf(const MetalistItem& item) {
    std::int32_t id = 0;
    std::memcpy(&id, item.data.data(), sizeof id);  // little-endian, as the host is
    return id;
}

bool validIndex(xdk::MetalistRef list, std::int32_t index) {
    return list != nullptr && index >= 0 && static_cast<std::size_t>(index) < list->items.size();
}

xdk::XTError newMetalist(xdk::MetalistRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = makeMetalist({});
    return xdk::kNoErr;
}

void disposeMetalist(xdk::MetalistRef list) {
    if (list == nullptr) return;
    --gLiveMetalists;
    delete list;
}

std::int32_t itemCount(xdk::MetalistRef list) { return list ? static_cast<std::int32_t>(list->items.size()) : 0; }

xdk::XTError addItem(xdk::MetalistRef list, std::uint32_t tag, xdk::OSType owner, const void* data,
                     std::uint32_t length) {
    if (list == nullptr || (data == nullptr && length != 0)) return xdk::kXTErrBadParameter;
    // The size is enforced on entry because pictureOf later reads the bytes unchecked. Other tags
    // may carry any length, including none.
    if (tag == xdk::kMetalistPicture && length != xdk::kMetalistPictureDataSize) return xdk::kXTErrBadParameter;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The data is copied, so the caller may free or reuse its buffer afterwards.
    list->items.push_back({tag, owner, std::vector<std::uint8_t>(bytes, bytes + length)});
    return xdk::kNoErr;
}

xdk::XTError getItem(xdk::MetalistRef list, std::int32_t index, std::uint32_t* outTag, xdk::OSType* outOwner,
                     void* buffer, std::uint32_t capacity, std::uint32_t* outLength) {
    if (list == nullptr || (buffer == nullptr && capacity != 0)) return xdk::kXTErrBadParameter;
    if (!validIndex(list, index)) return xdk::kXTErrNotFound;
    const MetalistItem& item = list->items[static_cast<std::size_t>(index)];
    if (outTag) *outTag = item.tag;
    if (outOwner) *outOwner = item.owner;
    // A short buffer gets the first part, while outLength still reports the full size: 10 bytes
    // read into room for 4 copy 4 and report 10. A caller can ask first with a null buffer and
    // capacity 0, then allocate.
    const std::size_t n = std::min<std::size_t>(capacity, item.data.size());
    // With nothing to copy the buffer may be null, which memcpy does not allow even for zero
    // bytes.
    if (n != 0) std::memcpy(buffer, item.data.data(), n);
    if (outLength) *outLength = static_cast<std::uint32_t>(item.data.size());
    return xdk::kNoErr;
}

xdk::XTError deleteItem(xdk::MetalistRef list, std::int32_t index) {
    if (list == nullptr) return xdk::kXTErrBadParameter;
    if (!validIndex(list, index)) return xdk::kXTErrNotFound;
    // Later items move down by one, so a caller deleting several should go from the last index to
    // the first.
    list->items.erase(list->items.begin() + index);
    return xdk::kNoErr;
}

xdk::XTError getControlMetalist(xdk::DialogRef dialog, xdk::DialogItem item, xdk::MetalistRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    // A control without a list is a success with a null handle. Otherwise the caller gets a copy
    // to dispose of, and changes to it reach the control only through setControlMetalist.
    if (c->metalist) *out = makeMetalist(*c->metalist);
    return xdk::kNoErr;
}

xdk::XTError setControlMetalist(xdk::DialogRef dialog, xdk::DialogItem item, xdk::MetalistRef list) {
    HostControl* c = controlOf(dialog, item);
    if (c == nullptr) return xdk::kXTErrNotFound;
    // Null takes the list away but leaves the picture the control already shows.
    if (list == nullptr) {
        c->metalist.reset();
        return xdk::kNoErr;
    }
    // The control keeps its own copy, so the caller still owns `list` and must dispose of it.
    c->metalist = list->items;
    if (!showsPicture(*c)) return xdk::kNoErr;
    const auto picture = std::find_if(list->items.begin(), list->items.end(),
                                      [](const MetalistItem& i) { return i.tag == xdk::kMetalistPicture; });
    // The first picture item decides. A list without one leaves the control's picture as it is.
    if (picture != list->items.end()) c->picture = pictureOf(*picture);
    return xdk::kNoErr;
}

// The result points into the control's rows, so it holds only until rows are added or removed.
// Controls that are not lists have no rows to offer.
ListRow* rowOf(xdk::DialogRef dialog, xdk::DialogItem list, std::int32_t row) {
    HostControl* c = controlOf(dialog, list);
    if (c == nullptr || !c->isList() || row < 0 || static_cast<std::size_t>(row) >= c->rows.size()) return nullptr;
    return &c->rows[static_cast<std::size_t>(row)];
}

xdk::XTError getRowMetalist(xdk::DialogRef dialog, xdk::DialogItem list, std::int32_t row, xdk::MetalistRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    ListRow* r = rowOf(dialog, list, row);
    if (r == nullptr) return xdk::kXTErrNotFound;
    if (r->metalist) *out = makeMetalist(*r->metalist);
    return xdk::kNoErr;
}

xdk::XTError setRowMetalist(xdk::DialogRef dialog, xdk::DialogItem list, std::int32_t row, xdk::MetalistRef metalist) {
    // Works as for a control, with null removing the list and anything else copied, but the row's
    // list is only stored: a picture item in it changes no picture here.
    ListRow* r = rowOf(dialog, list, row);
    if (r == nullptr) return xdk::kXTErrNotFound;
    if (metalist == nullptr)
        r->metalist.reset();
    else
        r->metalist = metalist->items;
    return xdk::kNoErr;
}

// Filled by position, so the order must follow the struct's fields.
const xdk::XTMetalistGroup kMetalists{{xdk::group::kXTMetalist, sizeof(xdk::XTMetalistGroup)},
                                      newMetalist,
                                      disposeMetalist,
                                      itemCount,
                                      addItem,
                                      getItem,
                                      deleteItem,
                                      getControlMetalist,
                                      setControlMetalist,
                                      getRowMetalist,
                                      setRowMetalist};

}  // namespace

int liveMetalistCount() { return gLiveMetalists; }

const xdk::FuncGroupHeader* metalistFuncGroup(xdk::GroupID id) {
    return id == kMetalists.header.groupID ? &kMetalists.header : nullptr;
}

}  // namespace qxphost
