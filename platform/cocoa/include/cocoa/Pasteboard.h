#pragma once
// Pasteboards (the general one and the drag pasteboard) and what a drop
// target learns about a drag.

#include <map>
#include <string>
#include <vector>

#include "cocoa/Types.h"
#include "foundation/Value.h"

namespace cocoa {

class Object;

inline constexpr const char* FilenamesPboardType = "FilenamesPboardType";
inline constexpr const char* StringPboardType = "StringPboardType";
// Rows dragged inside a table (the data source chooses what it writes).
inline constexpr const char* TableRowsPboardType = "TableRowsPboardType";

inline constexpr const char* GeneralPboard = "general";
inline constexpr const char* DragPboard = "drag";

class Pasteboard {
public:
    static Pasteboard& general();
    static Pasteboard& drag();
    static Pasteboard& withName(const std::string& name);

    const std::string& name() const { return name_; }
    // Types in the order they were declared.
    const std::vector<std::string>& types() const { return types_; }
    // Removes everything; returns the new change count.
    long clearContents();
    // Declares types and drops any data held for other types.
    long declareTypes(const std::vector<std::string>& types);
    bool setPropertyList(const foundation::Value& value, const std::string& type);
    bool setString(const std::string& value, const std::string& type);
    // A null value when the type is absent.
    foundation::Value propertyListForType(const std::string& type) const;
    std::string stringForType(const std::string& type) const;
    // The first of `types` the pasteboard holds, or "" when none.
    std::string availableTypeFromArray(const std::vector<std::string>& types) const;
    long changeCount() const { return changeCount_; }

    // File paths under FilenamesPboardType.
    void setFileNames(const std::vector<std::string>& paths);
    std::vector<std::string> fileNames() const;

    static void resetAll();

private:
    explicit Pasteboard(std::string name) : name_(std::move(name)) {}
    std::string name_;
    std::vector<std::string> types_;
    std::map<std::string, foundation::Value> data_;
    long changeCount_ = 0;
};

// Drag operations, a bit mask as on the platform.
using DragOperation = unsigned long;
inline constexpr DragOperation DragOperationNone = 0;
inline constexpr DragOperation DragOperationCopy = 1;
inline constexpr DragOperation DragOperationLink = 2;
inline constexpr DragOperation DragOperationGeneric = 4;
inline constexpr DragOperation DragOperationPrivate = 8;
inline constexpr DragOperation DragOperationMove = 16;
inline constexpr DragOperation DragOperationDelete = 32;
inline constexpr DragOperation DragOperationEvery = ~0ul;

class DraggingInfo {
public:
    DraggingInfo(Pasteboard& pasteboard, Object* source, DragOperation sourceMask, Point location = {})
        : pasteboard_(pasteboard), source_(source), mask_(sourceMask), location_(location) {}
    Pasteboard& draggingPasteboard() const { return pasteboard_; }
    // The object the drag started from (nullptr for a drag from another
    // application, such as files from the Finder).
    Object* draggingSource() const { return source_; }
    DragOperation draggingSourceOperationMask() const { return mask_; }
    Point draggingLocation() const { return location_; }

private:
    Pasteboard& pasteboard_;
    Object* source_;
    DragOperation mask_;
    Point location_;
};

}  // namespace cocoa
