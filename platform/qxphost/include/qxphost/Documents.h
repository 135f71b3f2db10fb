#pragma once
// The host's open documents, as the document, project and window groups
// serve them. Each open project has one document id and one window; the
// host opens project files (DocumentModel.h) and never saves: closing a
// window closes its document without writing anything.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qxphost/DocumentModel.h"
#include "xdk/FuncGroups.h"

struct xdk::XTWindow {
    xdk::DocID document = xdk::kNoDocument;
    bool visible = true;
};

namespace qxphost {

struct OpenDocument {
    xdk::DocID id = xdk::kNoDocument;
    xdk::ProjectRef projectRef = 0;
    std::unique_ptr<xdk::XTWindow> window;
    Project project;
};

class HostDocuments {
public:
    HostDocuments() = default;
    HostDocuments(const HostDocuments&) = delete;
    HostDocuments& operator=(const HostDocuments&) = delete;

    // ---- as the groups serve them ----
    std::int32_t openDocumentCount() const { return static_cast<std::int32_t>(open_.size()); }
    xdk::XTError currentDocument(xdk::DocID* out) const;
    // Open documents in the order they were opened, index from 0.
    xdk::XTError documentByIndex(std::int32_t index, xdk::DocID* out) const;
    xdk::XTError makeCurrent(xdk::DocID doc);
    // Opens a project file as the current document (flags 1 or 31: the
    // host warns only with 1, and its warnings go to messages). A file
    // already open becomes current. Libraries, books, other files and
    // unreadable projects fail. `read`, when given, is what was read of the
    // file at this path already: its project is opened without reading the
    // file again.
    xdk::XTError openFile(const std::string& path, std::uint32_t flags, xdk::DocID* out = nullptr,
                          ReadHostFile* read = nullptr);
    // Closes the window's document without saving (any option).
    xdk::XTError closeWindow(xdk::WindowRef window, std::int32_t option);
    // Opens a new project, never saved and without a file name, as the
    // current document: one layout ("Layout 1") of one page of the record's
    // size, with an automatic text box when asked for.
    xdk::XTError newProject(const xdk::NewProjectRecord& record, xdk::DocID* out);

    // ---- for the host and tests ----
    // Opens a project held in memory (never saved when its path is empty).
    xdk::DocID openProject(Project project);
    xdk::XTError closeDocument(xdk::DocID doc);
    void closeAll();

    OpenDocument* find(xdk::DocID doc);
    const OpenDocument* find(xdk::DocID doc) const;
    OpenDocument* findProject(xdk::ProjectRef project);
    OpenDocument* findWindow(xdk::WindowRef window);
    // The document and layout of a layout reference.
    OpenDocument* findLayout(xdk::LayoutRefValue layout, Layout** out = nullptr);
    OpenDocument* current();
    const OpenDocument* current() const;
    // The current document's current layout; nullptr without a document.
    Layout* currentLayout();
    // File names of the open documents, in the host's order ("" for one never saved).
    std::vector<std::string> openDocumentNames() const;
    // Problems the host would have shown (open warnings), in order.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::vector<std::unique_ptr<OpenDocument>> open_;
    xdk::DocID current_ = xdk::kNoDocument;
    xdk::DocID nextID_ = 1;
    xdk::ProjectRef nextProject_ = 1;
    xdk::LayoutRefValue nextLayout_ = 1;
    std::vector<std::string> warnings_;
};

}  // namespace qxphost
