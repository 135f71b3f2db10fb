#pragma once
// The preflight's host queries (xtshared::PreflightHostGroups) over the
// box, text-box, picture and info groups and the layers and drop-shadow
// XTensions' groups bound at setup.

#include "xtshared/PreflightHostGroups.h"

namespace xtension9 {

class PreflightHostXT : public xtshared::PreflightHostGroups {
public:
    int pageCount() override;

protected:
    xtshared::PreflightGroups groups() const override;
};

// Registers the XTension's preflight facts and profile with the engine;
// called at setup once the groups are bound.
void SetupPreflightHost();
// Withdraws the facts; called when the XTension goes away.
void ReleasePreflightHost();

}  // namespace xtension9
