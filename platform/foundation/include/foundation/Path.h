#pragma once
// Paths as text: slash-separated POSIX paths, colon-separated HFS paths, and
// the names in them. Everything here is lexical; nothing touches the disk.
//
// HFS paths: the boot volume is mounted at "/" and carries a name
// ("Macintosh HD" unless set otherwise); every other volume is mounted at
// /Volumes/<name>. A ":" inside a POSIX name is a "/" in the HFS name and the
// other way round, because each form reserves the other's separator.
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

// ---- POSIX paths ----

// `path` without trailing slashes; "/" stays "/".
std::string withoutTrailingSlashes(std::string_view path);

// The last component: "/a/b.qxp/" gives "b.qxp", "/" gives "/", a bare name
// itself, "" nothing.
std::string lastPathComponent(std::string_view path);

// The folder that holds the item at `path`: "/" for an item at the top (and
// for "/" itself), "." for a bare name or "". Trailing and repeated slashes
// do not count: "/a//b/" gives "/a".
std::string parentFolder(std::string_view path);

// The extension of the last component, without its dot: "a/b.tar.gz" gives
// "gz". A name without a dot, or whose only dot leads it (".profile"), has
// none; "name." has an empty one.
std::string pathExtension(std::string_view path);

// `path` without the dot and extension of its last component (and without
// trailing slashes): "/a/Job.qxp" gives "/a/Job", ".profile" stays.
std::string withoutPathExtension(std::string_view path);

// `name` inside `folder` with exactly one slash between them: ("/", "a")
// gives "/a", ("/x/", "/a") gives "/x/a". An empty folder gives the name, an
// empty name the folder.
std::string joinPath(std::string_view folder, std::string_view name);

// True when `path` is `folder` or lies below it, comparing whole components
// after resolving "." and ".." lexically ("/ab" is not inside "/a",
// "/a/b/../../c" is not inside "/a"). Empty paths are inside nothing, and a
// relative path is never inside an absolute folder nor the other way round.
bool isInsideFolder(std::string_view path, std::string_view folder);

// ---- names ----

// `name` made one component of a folder, for names built from texts a user
// typed: "/", ":" and NUL become "_". The result may still be empty, "." or
// "..", which callers refuse as a file's name.
std::string oneComponentName(std::string_view name);

// A POSIX name as the HFS name of the same item (":" becomes "/"), and back.
std::string hfsNameFromPosixName(std::string_view name);
std::string posixNameFromHfsName(std::string_view name);

// ---- HFS paths ----

std::string bootVolumeName();
// Process-wide; an empty name or one holding ":" is refused (false).
bool setBootVolumeName(std::string name);
void resetBootVolumeName();  // back to "Macintosh HD"

// Nothing for an empty or relative path, one holding a NUL byte, or one in
// "/Volumes/<start-up volume name>" (the start-up volume's HFS paths name
// the root folder, so that folder has none). "." and
// ".." components are resolved lexically (".." at the root stays there) and
// repeated slashes collapse.
std::optional<std::string> hfsPathFromPosixPath(std::string_view posixPath);

// Nothing for an empty path, a relative one (no colon, or a leading colon),
// one holding a NUL byte, one whose "::" climbs above its volume, or one with
// a name (or volume name) "." or "..", which has no POSIX form. A "::"
// inside the path goes up one folder, as HFS paths do. Volume names compare
// exactly.
std::optional<std::string> posixPathFromHfsPath(std::string_view hfsPath);

}  // namespace foundation
