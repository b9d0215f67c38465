#!/usr/bin/env python3
"""The operating-system name Python's platform module reads from the os-release file
argv[1]: its PRETTY_NAME, else argv[2]. Printed without a line feed."""

import platform
import sys

with open(sys.argv[1], encoding="utf-8") as f:
    info = platform._parse_os_release(f)
sys.stdout.write(info.get("PRETTY_NAME", sys.argv[2]))
