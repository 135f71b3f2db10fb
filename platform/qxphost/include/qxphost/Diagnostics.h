#pragma once
// Counts of host objects XTensions hold (host strings, opened bundle
// resources, FSSpec records, print sessions), so a test can see an
// XTension release what it made.

namespace qxphost {

int liveHostStringCount();
int liveResourceCount();
int liveFileSpecCount();
int livePrintSessionCount();
// Resource files, nibs and menus an XTension opened.
int liveResourceFileObjectCount();
// Item lists (metalists) an XTension made or was handed.
int liveMetalistCount();

}  // namespace qxphost
