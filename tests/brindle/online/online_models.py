#!/usr/bin/env python3
"""Independent models of the online normal forms, one case per input line.
  mods <hex id>,<hex id>,...   -> the ids of sorted(set(ids)) without empty ones, in hex
  code <hex bytes>             -> re.sub(rb'[ \\t\\n\\v\\f\\r]', b'', s).upper(), in hex"""

import re
import sys

for line in sys.stdin:
    kind, _, rest = line.rstrip("\n").partition(" ")
    if kind == "mods":
        ids = [bytes.fromhex(x) for x in rest.split(",")] if rest else []
        print(",".join(x.hex() for x in sorted(set(ids)) if x))
    else:
        s = bytes.fromhex(rest)
        print(re.sub(rb"[ \t\n\v\f\r]", b"", s).upper().hex())
