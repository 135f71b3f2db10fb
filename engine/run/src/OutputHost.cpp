/*
 * Holds the process-wide pointer to the output host, which is not owned and is null until set, and
 * supplies default host behaviour. A file object made here keeps only a path and passes its
 * questions back to the host.
 */
#include "engine/run/OutputHost.h"

#include <utility>

#include "foundation/ProcessReset.h"

namespace engine {

namespace {
OutputHost* gOutputHost = nullptr;
// Only forgotten: the host belongs to whoever registered it.
const foundation::ProcessResetRegistration gOutputHostReset{"engine.outputhost", foundation::ResetLayer::Product,
                                                            [] { gOutputHost = nullptr; }};

// A host's file asked through the host's questions by path.
class FileByPath final : public HostFile {
public:
    // Keeps a reference to the host, so the file object must not outlive it.
    FileByPath(OutputHost& host, std::string path) : host_(host), path_(std::move(path)) {}
    bool exists() override { return host_.fileExists(path_); }
    HostFileKind kind() override { return host_.fileKind(path_); }
    HostError open(OpenOptions options) override { return host_.openFile(path_, options); }

private:
    OutputHost& host_;
    std::string path_;
};

}  // namespace

// A host that does not override this reports success, so callers carry on.
HostError OutputHost::setDrawingPort(WindowId) { return 0; }

std::unique_ptr<HostFile> OutputHost::hostFile(const std::string& path) {
    return std::make_unique<FileByPath>(*this, path);
}

void setOutputHost(OutputHost* host) { gOutputHost = host; }
OutputHost* outputHost() { return gOutputHost; }

}  // namespace engine
