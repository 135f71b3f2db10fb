#include "engine/DocumentStatus.h"

namespace engine {

DocumentStatus G_DOCSTATUS;

}  // namespace engine
