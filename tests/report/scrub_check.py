#!/usr/bin/env python3
"""The user-name scrub done by Python's own regular expressions: reads texts separated by
zero bytes from argv[1], writes each one's scrubbed form, separated the same way, to argv[2]."""

import re
import sys

PATTERN = re.compile(rb"([/\\](?:home|Users|users|Documents and Settings|media|run/media)[/\\])[^/\\\s:]+")

with open(sys.argv[1], "rb") as f:
    texts = f.read().split(b"\0")
with open(sys.argv[2], "wb") as f:
    f.write(b"\0".join(PATTERN.sub(rb"\1~", t) for t in texts))
