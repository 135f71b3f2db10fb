#pragma once
// Counts of host objects XTensions hold (host strings, opened bundle
// resources), so a test can see an XTension release what it made.

namespace qxphost {

int liveHostStringCount();
int liveResourceCount();

}  // namespace qxphost
