#pragma once
// POSIX paths and colon-separated HFS paths. The boot volume is mounted at
// "/" and carries a name ("Macintosh HD" unless set otherwise); every other
// volume is mounted at /Volumes/<name>. A ":" inside a POSIX name is a "/"
// in the HFS name and the other way round, because each form reserves the
// other's separator.
//
//   /Users/a/b.qxp     <-> Macintosh HD:Users:a:b.qxp
//   /Volumes/Disk/x    <-> Disk:x
//   /                  <-> Macintosh HD:
//   /Users/a/          <-> Macintosh HD:Users:a:     (a folder keeps its trailing separator)
//   /tmp/a:b           <-> Macintosh HD:tmp:a/b

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

std::string bootVolumeName();
// Process-wide; an empty name or one holding ":" is refused (false).
bool setBootVolumeName(std::string name);
void resetBootVolumeName();  // back to "Macintosh HD"

// Nothing for an empty or relative path or one holding a NUL byte. "." and
// ".." components are resolved lexically (".." at the root stays there) and
// repeated slashes collapse.
std::optional<std::string> hfsPathFromPosixPath(std::string_view posixPath);

// Nothing for an empty path, a relative one (no colon, or a leading colon),
// one holding a NUL byte, or one whose "::" climbs above its volume. A "::"
// inside the path goes up one folder, as HFS paths do. Volume names compare
// exactly.
std::optional<std::string> posixPathFromHfsPath(std::string_view hfsPath);

}  // namespace foundation
