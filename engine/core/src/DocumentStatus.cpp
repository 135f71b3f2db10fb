/*
 * Holds the one document status the slug code reads its names from, and resets it with the Product
 * layer.
 */
#include "engine/core/DocumentStatus.h"

#include "foundation/ProcessReset.h"

namespace engine {

DocumentStatus G_DOCSTATUS;

namespace {
const foundation::ProcessResetRegistration gDocStatusReset{"engine.docstatus", foundation::ResetLayer::Product,
                                                           [] { G_DOCSTATUS.reset(); }};
}  // namespace

}  // namespace engine
