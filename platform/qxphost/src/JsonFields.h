#pragma once
// The document readers' JSON fields (foundation/JsonFields.h) under the
// host's own name.

#include "foundation/JsonFields.h"

namespace qxphost {
namespace jsonfields = foundation::jsonfields;
}  // namespace qxphost
