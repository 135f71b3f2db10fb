#pragma once
// The toolkit through which the scripted user acts in host dialogs
// (DialogToolkit.cpp).

#include <memory>

#include "automation/Toolkit.h"

namespace qxphost {

class HostDialogs;

std::unique_ptr<automation::Toolkit> makeDialogToolkit(HostDialogs& core);

}  // namespace qxphost
