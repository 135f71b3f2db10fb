#pragma once
// Everything the host read of a project file, as one text: two readings of
// the same file compare equal exactly when this text does. Numbers the
// running host hands out (layout references, item, spread and layer ids)
// are left out: every reading takes new ones.

#include <optional>
#include <sstream>
#include <string>

#include "qxphost/DocumentModel.h"
#include "qxphost/PageItems.h"

namespace qxphost::projecttext {

inline std::string projectText(const Project& project) {
    std::ostringstream out;
    out.precision(17);
    const auto texts = [&](const std::vector<PageText>& list) {
        for (const PageText& t : list) out << " text[" << t.text << "|" << t.x << "," << t.y << "," << t.size << "]";
    };
    out << "kind " << static_cast<int>(project.kind) << " path " << project.path << " file " << project.fileName
        << " single " << project.singleLayout << " current " << project.currentLayout << "\ncolors";
    for (const std::string& c : project.colors) out << " [" << c << "]";
    for (const Layout& l : project.layouts) {
        out << "\nlayout [" << l.name << "] " << l.pageWidth << "x" << l.pageHeight << " masters shown "
            << l.showingMasterPages;
        for (const MasterPage& m : l.masterPages) {
            out << "\n  master [" << m.name << "]";
            texts(m.texts);
        }
        for (const Section& s : l.sections)
            out << "\n  section " << s.page << " " << s.start << " " << s.format << " [" << s.prefix << "]";
        for (const Page& p : l.pages) {
            out << "\n  page [" << p.name << "] on [" << p.master << "] " << p.width << "x" << p.height << " outside "
                << p.outsideSection << " start " << p.sectionStart;
            texts(p.texts);
        }
        const PrintSettings& print = l.print;
        out << "\n  print " << print.negative << print.flipHorizontal << print.flipVertical << " scale " << print.scale
            << " separations " << print.separations << " plates";
        for (const std::string& plate : print.plates) out << " [" << plate << "]";
        out << "\n  bleed " << l.bleed.type << " " << l.bleed.amount;
        for (const xdk::Fixed e : l.bleed.edges) out << " " << e;
    }
    out << "\nsections";
    for (const auto& [key, value] : project.extensions) out << " [" << key << "]";
    if (const ProjectItems* items = projectItems(project)) {
        out << "\nfonts";
        for (const std::string& f : items->fonts) out << " [" << f << "]";
        out << " saved " << items->savedDate.value_or(-1);
        for (const LayoutItems& l : items->layouts) {
            out << "\nlayers";
            for (const Layer& layer : l.layers) out << " [" << layer.name << "]" << layer.visible;
            for (const Spread& s : l.spreads) {
                out << "\n  spread";
                for (const int page : s.pages) out << " " << page;
                for (const PageItem& i : s.items) {
                    out << "\n    item " << i.shape << " " << i.content << " page " << i.page << " [" << i.layer << "] "
                        << i.suppressOutput << i.suppressPicture << " " << i.lineWidth << " " << i.styleFlags << " "
                        << i.shadowBox << " lines " << i.textLines << i.textOverflows << " attributes";
                    for (const xdk::OSType a : i.attributes) out << " " << a;
                    if (const auto& p = i.picture) {
                        out << " picture [" << p->file << "] " << p->pasted << " " << p->linkedDate.value_or(-1) << " "
                            << p->horizontalScale << "," << p->verticalScale << " " << p->fileType.value_or(0) << " "
                            << p->colorSpace.value_or(0) << " " << p->resolution.value_or(-1) << " fonts";
                        for (const std::string& f : p->epsFonts.value_or(std::vector<std::string>{}))
                            out << " [" << f << "]";
                        out << (p->epsFonts ? "" : " none");
                    }
                }
            }
        }
    }
    return out.str();
}

// The text with a field no reader of the host knows ("~") added at the front
// of its object: the host reads it as the text itself, but only through the
// general parser's tree. Nothing for a text that does not begin with "{".
inline std::optional<std::string> withUnknownField(const std::string& text) {
    const std::size_t open = text.find_first_not_of(" \t\r\n");
    if (open == std::string::npos || text[open] != '{') return std::nullopt;
    const std::size_t next = text.find_first_not_of(" \t\r\n", open + 1);
    const bool empty = next != std::string::npos && text[next] == '}';
    return text.substr(0, open + 1) + (empty ? R"("~": 0)" : R"("~": 0, )") + text.substr(open + 1);
}

}  // namespace qxphost::projecttext
