// The picture header readers over a list of files, as the preflight calls
// them: one TIFF or EPS reading per file, in this process.
//
//   picture_headers_run LIST FACTS [PASSES]
//
// LIST names one file a line (".eps" files are read as EPS from their start,
// every other file as TIFF). FACTS receives one tab-separated line per file:
// path, kind ("tiff" or "eps"), the reader's answer and the facts (16-bit
// TIFF facts as unsigned numbers, -1 when not found; the RATIONAL's numbers
// as unsigned). Prints "files N" and "seconds_per_file S", S being the
// median of PASSES passes over every file (default 5) divided by N.

#include "pictureheaders/PictureHeaders.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace pictureheaders;

bool isEps(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".eps") == 0; }

// Both arms are long long: a conditional with an unsigned 32-bit arm would turn
// the -1 of a missing entry into 4294967295.
long long unsigned16(std::int16_t v) { return v == -1 ? -1LL : static_cast<long long>(static_cast<std::uint16_t>(v)); }
long long unsigned32(std::int32_t v) { return v == -1 ? -1LL : static_cast<long long>(static_cast<std::uint32_t>(v)); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: picture_headers_run LIST FACTS [PASSES]\n";
        return 2;
    }
    std::vector<std::string> files;
    std::ifstream list(argv[1]);
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) files.push_back(line);
    if (files.empty()) {
        std::cerr << "picture_headers_run: no files in " << argv[1] << "\n";
        return 2;
    }
    const int passes = argc > 3 ? std::max(1, std::stoi(argv[3])) : 5;

    std::vector<TiffFacts> tiff(files.size());
    std::vector<PhotoshopEpsFacts> eps(files.size());
    std::vector<int> answers(files.size());
    std::vector<double> seconds;
    for (int pass = 0; pass < passes; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::filesystem::path path(files[i]);
            answers[i] = isEps(files[i]) ? readPhotoshopEps(path, 0, eps[i]) : readTiffFacts(path, tiff[i]);
        }
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    std::ofstream out(argv[2]);
    for (std::size_t i = 0; i < files.size(); ++i) {
        out << files[i] << '\t';
        if (isEps(files[i])) {
            const PhotoshopEpsFacts& f = eps[i];
            out << "eps\t" << answers[i] << '\t' << f.pixelWidth << '\t' << f.bitDepth << '\t' << f.colourMode << '\t'
                << f.fifth << '\t' << f.sixth << '\t' << f.plateName << '\n';
        } else {
            const TiffFacts& f = tiff[i];
            out << "tiff\t" << answers[i] << '\t' << unsigned16(f.photometric) << '\t'
                << unsigned32(f.yResolutionNumerator) << '\t' << unsigned32(f.yResolutionDenominator) << '\t'
                << unsigned16(f.resolutionUnit) << '\t' << unsigned16(f.compression) << '\n';
        }
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    std::printf("files %zu\nseconds_per_file %.9f\n", files.size(), median / static_cast<double>(files.size()));
    return 0;
}
