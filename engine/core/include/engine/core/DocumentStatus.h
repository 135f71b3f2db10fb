#pragma once
// What the engine knows of the document being output: kept once per process,
// filled by the main window from the host and read by the engine, the
// document list, the names and the slug.

#include <cstdint>
#include <string>

namespace engine {

struct DocumentStatus {
    std::string layoutName = "[Layout]";
    std::string projectName = "[Project]";
    std::uint8_t documentOpen = 0;
    // 0 print, 1 save to file, 2 rename and print, 3 rename and save to file.
    std::uint32_t outputKind = 0;

    void reset() { *this = DocumentStatus{}; }
};

extern DocumentStatus G_DOCSTATUS;

}  // namespace engine
