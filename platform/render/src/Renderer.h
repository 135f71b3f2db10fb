#pragma once
// Draws a job's sheets onto a cairo PDF or PostScript surface that writes
// into an open stream. The sheet layout is described in render/Output.h.

#include "render/Page.h"

#include <cstdio>
#include <string>
#include <vector>

namespace render {

enum class Format { Pdf, PostScript };

// False with a reason for a job that cannot be drawn (no pages, a page
// size out of range) or for a failed write to the stream.
bool renderJob(Format format, std::FILE* stream, const JobInfo& job, const std::vector<Page>& pages,
               std::string* error);

}  // namespace render
