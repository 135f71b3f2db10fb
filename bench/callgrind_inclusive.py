#!/usr/bin/env python3
"""Instructions spent inside named functions, from a callgrind output file.

usage: callgrind_inclusive.py CALLGRIND_OUT NAME...
Prints "total N" (every instruction the file counted) and, for each NAME,
"NAME N": the inclusive cost of every function whose name (without its
parameter list) is NAME, counted at the calls made to it from other
functions, so a function calling itself is not counted twice.
"""

import sys

from callgrind_share import parse


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    self_cost, calls, _ = parse(sys.argv[1])
    print(f"total {sum(self_cost.values())}")
    for wanted in sys.argv[2:]:
        def matches(function):
            return function[1].split("(", 1)[0] == wanted

        inclusive = sum(cost for (caller, callee), cost in calls.items() if matches(callee) and not matches(caller))
        print(f"{wanted} {inclusive}")


if __name__ == "__main__":
    main()
