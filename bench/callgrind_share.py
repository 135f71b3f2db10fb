#!/usr/bin/env python3
"""The engine's share of the instructions in a callgrind output file.

Each function is classed by the source file callgrind gives for it:
  engine   a file under one of the product's folders of the source tree
           (PRODUCT below: the engine, every XTension and InDesign
           application, the layers and libraries they share)
  host     the simulated host, its rendering and writing, and the programs
           that drive it: platform/qxphost, platform/render, apps/, bench/
  library  everything else: the other stand-ins (values, preferences, the
           headless AppKit...), the C++ and C libraries, ICU, cairo, zlib
A library function's own instructions belong to whoever called it: they are
shared among its callers in proportion to what each call cost, through
chains of library calls, until an engine or host function is reached. So
the engine's share counts the value copies, table reloads, map lookups and
mallocs the engine asks for, and the cairo and zlib work of the host's
writing belongs to the host.

usage: callgrind_share.py SOURCE_ROOT CALLGRIND_OUT [TOP]
       callgrind_share.py --folders   (prints the product's folders)
Prints "key value" lines: total, engine_own (the engine functions' own
instructions), engine (with the library code they call), host, unowned (code
called from no engine or host function, e.g. start-up), then the TOP engine
functions by instructions, as "function cost" lines after a "top" line.
"""

import functools
import os
import re
import sys
from collections import defaultdict


def parse(path):
    """Self cost per function, call edges with their inclusive cost, and each
    function's file."""
    names = {"fl": {}, "fn": {}, "ob": {}}
    self_cost = defaultdict(int)
    calls = defaultdict(int)  # (caller, callee) -> inclusive cost
    file_of = {}
    compressed = re.compile(r"\((\d+)\)(?: (.*))?")

    def name(kind, text):
        match = compressed.fullmatch(text.strip())
        if not match:
            return text.strip()
        ident, value = match.groups()
        table = names[kind]
        if value is not None:
            table[ident] = value
        return table.get(ident, ident)

    # A function is its object and its name: two libraries' unnamed
    # functions may carry the same address as a name.
    current_ob = current_fn = current_fl = None
    callee_ob = None
    call_target = None  # callee of the cost line after a calls= line
    with open(path, encoding="utf-8", errors="replace") as handle:
        for line in handle:
            if line.startswith("ob="):
                current_ob = name("ob", line[3:])
            elif line.startswith("cob="):
                callee_ob = name("ob", line[4:])
            elif line.startswith("fl="):
                current_fl = name("fl", line[3:])
            elif line.startswith(("fi=", "fe=", "cfi=", "cfl=")):
                name("fl", line[line.index("=") + 1:])  # inlined code still counts for its function
            elif line.startswith("fn="):
                current_fn = (current_ob, name("fn", line[3:]))
                file_of.setdefault(current_fn, current_fl)
                callee_ob = None
            elif line.startswith("cfn="):
                call_target = (callee_ob or current_ob, name("fn", line[4:]))
            elif line[:1].isdigit() or line[:1] in ("+", "-", "*"):
                parts = line.split()
                if len(parts) < 2 or current_fn is None:
                    continue
                cost = int(parts[1])
                if call_target is not None:
                    calls[(current_fn, call_target)] += cost
                    call_target = None
                    callee_ob = None
                else:
                    self_cost[current_fn] += cost
    return self_cost, calls, file_of


# Every folder of the product: what a deliverable ships. The stand-ins of
# the platform (platform/) and the programs that drive them are not.
PRODUCT = ("engine", "xtshared", "xtension9", "xtension7", "profiles9", "indesign9", "indesign8", "indesign7",
           "xtension5", "xtension4", "scriptbridge", "MyLibrariesQ8", "pictureheaders", "installers")
ENGINE = PRODUCT
HOST = ("platform/qxphost", "platform/render", "apps", "bench")


@functools.lru_cache(maxsize=None)
def tree_relative(path, root):
    """The path relative to the source tree, or None. An object a shared
    compiler cache brought from another checkout of the same tree names that
    checkout's files: such a path counts as the tree's file it ends in."""
    if path.startswith(root + os.sep):
        return path[len(root) + 1:]
    start = path.find(os.sep, 1)
    while start != -1:
        candidate = path[start + 1:]
        if candidate.startswith(tuple(f + os.sep for f in ENGINE + HOST)) and os.path.isfile(
                os.path.join(root, candidate)):
            return candidate
        start = path.find(os.sep, start + 1)
    return None


def classify(file_name, root):
    if not file_name or file_name.startswith("???"):
        return "library"
    relative = tree_relative(os.path.normpath(file_name), root)
    if relative is None:
        return "library"
    if any(relative.startswith(folder + os.sep) for folder in ENGINE):
        return "engine"
    if any(relative.startswith(folder + os.sep) for folder in HOST):
        return "host"
    return "library"


def shares(self_cost, calls, file_of, root):
    kind = {f: classify(file_of.get(f), root) for f in set(self_cost) | {c for _, c in calls} | {c for c, _ in calls}}
    callers = defaultdict(list)
    for (caller, callee), cost in calls.items():
        if caller != callee and cost > 0:
            callers[callee].append((caller, cost))

    # Each library function's own instructions flow up to its callers in
    # proportion to the calls' costs; an engine or host caller keeps what
    # reaches it, a library caller passes it on. Mass caught in a cycle of
    # library calls with no way out is left unowned.
    attributed = defaultdict(float)
    moving = defaultdict(float)
    for function, cost in self_cost.items():
        if kind[function] == "library":
            moving[function] += cost
        else:
            attributed[function] += cost
    for _ in range(1000):
        if sum(moving.values()) < 1:
            break
        arriving = defaultdict(float)
        for function, mass in moving.items():
            incoming = callers.get(function)
            if not incoming:
                continue  # called by nothing measured: unowned
            total = sum(weight for _, weight in incoming)
            for caller, weight in incoming:
                share = mass * weight / total
                if kind[caller] == "library":
                    arriving[caller] += share
                else:
                    attributed[caller] += share
        moving = arriving
    return kind, attributed


def main():
    if sys.argv[1:] == ["--folders"]:
        print(" ".join(f + "/" for f in PRODUCT))
        return
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    root = os.path.normpath(os.path.abspath(sys.argv[1]))
    top = int(sys.argv[3]) if len(sys.argv) == 4 else 15
    self_cost, calls, file_of = parse(sys.argv[2])
    kind, attributed = shares(self_cost, calls, file_of, root)
    total = sum(self_cost.values())
    engine_own = sum(c for f, c in self_cost.items() if kind[f] == "engine")
    engine = sum(c for f, c in attributed.items() if kind[f] == "engine")
    host = sum(c for f, c in attributed.items() if kind[f] == "host")
    print(f"total {total}")
    print(f"engine_own {engine_own}")
    print(f"engine {round(engine)}")
    print(f"host {round(host)}")
    print(f"unowned {round(total - engine - host)}")
    print("top")
    ranked = sorted((f for f in attributed if kind[f] == "engine"), key=lambda f: -attributed[f])
    for function in ranked[:top]:
        print(f"{round(attributed[function])} {function[1]}")


if __name__ == "__main__":
    main()
