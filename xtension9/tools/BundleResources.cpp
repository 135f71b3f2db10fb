// Writes the small binary resources of an XTension bundle: the sound played
// when a run ends, the status and toolbar images, and the user guide.
//
//   lotvane_bundle_resources <Resources folder> <guide file name> <guide title>
//   lotvane_bundle_resources <Resources folder> --status-images
//
// The second form writes only the print log's status images, for an
// application bundle that has no other of these resources.
//
// The files are minimal but well formed (AIFF, TIFF, PNG, PDF), so any tool
// that opens them finds what it expects.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void putBE(Bytes& b, std::uint64_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void putLE(Bytes& b, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A tenth of a second of silence: 16-bit mono at 22050 Hz.
Bytes aiff() {
    const std::uint32_t frames = 2205;
    Bytes comm;
    putBE(comm, 1, 2);       // channels
    putBE(comm, frames, 4);  // sample frames
    putBE(comm, 16, 2);      // bits per sample
    putBE(comm, 0x400D, 2);  // 22050 as an 80-bit extended number
    putBE(comm, 0xAC44000000000000ull, 8);
    Bytes ssnd;
    putBE(ssnd, 0, 4);  // offset
    putBE(ssnd, 0, 4);  // block size
    ssnd.resize(ssnd.size() + std::size_t{frames} * 2, 0);
    Bytes body{'A', 'I', 'F', 'F'};
    for (auto [id, chunk] : {std::pair<const char*, Bytes*>{"COMM", &comm}, {"SSND", &ssnd}}) {
        body.insert(body.end(), id, id + 4);
        putBE(body, chunk->size(), 4);
        body.insert(body.end(), chunk->begin(), chunk->end());
    }
    Bytes file{'F', 'O', 'R', 'M'};
    putBE(file, body.size(), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// One grey pixel, uncompressed.
Bytes tiff(std::uint8_t grey) {
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t value;
    };
    const Entry entries[] = {{256, 3, 1}, {257, 3, 1}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1},
                             {273, 4, 0}, {277, 3, 1}, {278, 3, 1}, {279, 4, 1}};
    const std::uint32_t ifdSize = 2 + sizeof(entries) / sizeof(entries[0]) * 12 + 4;
    const std::uint32_t pixelAt = 8 + ifdSize;
    Bytes b{'I', 'I', 42, 0};
    putLE(b, 8, 4);
    putLE(b, sizeof(entries) / sizeof(entries[0]), 2);
    for (const Entry& e : entries) {
        putLE(b, e.tag, 2);
        putLE(b, e.type, 2);
        putLE(b, 1, 4);
        putLE(b, e.tag == 273 ? pixelAt : e.value, 4);
    }
    putLE(b, 0, 4);
    b.push_back(grey);
    return b;
}

// One transparent pixel.
Bytes png() {
    return {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52, 0x00,
            0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00,
            0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01,
            0x0D, 0x0A, 0x2D, 0xB4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
}

std::string pdfString(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// A one-page guide with its title.
Bytes pdf(const std::string& title) {
    const std::string content = "BT /F1 24 Tf 72 720 Td (" + pdfString(title) +
                                ") Tj ET\n"
                                "BT /F1 12 Tf 72 690 Td (Choose Utilities > Corvel Lotvane... to open the main "
                                "window.) Tj ET\n";
    const std::string kPageObject = std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] ") +
                                    "/Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>";
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        kPageObject,
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Title (" + pdfString(title) + ") /Creator (Corvel Software) >>",
    };
    std::string out = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t at : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", at);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 6 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return Bytes(out.begin(), out.end());
}

bool write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The print log's status icons.
bool writeStatusImages(const std::filesystem::path& folder) {
    return write(folder / "completed.tif", tiff(0x40)) && write(folder / "warning.tif", tiff(0x80)) &&
           write(folder / "exclamation.tif", tiff(0xC0));
}

}  // namespace

int main(int argc, char** argv) {
    const bool statusImagesOnly = argc == 3 && std::string(argv[2]) == "--status-images";
    if (argc != 4 && !statusImagesOnly) {
        std::fprintf(stderr, "usage: %s RESOURCES GUIDE TITLE\n       %s RESOURCES --status-images\n", argv[0],
                     argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    bool ok = writeStatusImages(folder);
    if (!statusImagesOnly) {
        ok = ok && write(folder / "completed.aiff", aiff()) && write(folder / argv[2], pdf(argv[3]));
        for (const char* image :
             {"LotvaneToolbar.png", "Settings_On.png", "Settings_Off.png", "Output_On.png", "Output_Off.png"})
            ok = ok && write(folder / image, png());
    }
    if (!ok) {
        std::fprintf(stderr, "cannot write the resources into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
