#include "engine/RunCounters.h"

#include "foundation/ProcessReset.h"

namespace engine {

std::int32_t G_FILESEQUENCE = 0;
SerialNumbers G_SERIALNUMBERS;

namespace {
const foundation::ProcessResetRegistration gRunCountersReset{"engine.runcounters", foundation::ResetLayer::Product, [] {
    G_FILESEQUENCE = 0;
    G_SERIALNUMBERS = SerialNumbers{};
}};
}  // namespace

}  // namespace engine
