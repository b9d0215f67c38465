#!/usr/bin/env python3
"""What a slider's text box commits, from a regular expression of a leading decimal
number (blanks, sign, digits with an optional point, an optional exponent) read by
Python's float, else 0 for "unlimited" in any case, else nothing; prints the C++ table."""

import re

NUMBER = re.compile(r"[ \t\n\v\f\r]*([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?)")
TEXTS = ["12abc", "UnLimited", "", "1e3", " -2.5e-1x", "0x10", "inf", "nan", "-inf", "1e999", "-1e999",
         "1e-999", ".5", "5.", "+7", "e5", "-", ".", "1e", "1e+", "  unlimited", "unlimited!", "\t3.25",
         "00012", "1.5E2z", "-0", "9.99999999999999999999"]

for text in TEXTS:
    m = NUMBER.match(text)
    if m:
        value = float(m.group(1))
        ok = "true"
    elif text.lower() == "unlimited":
        value, ok = 0.0, "true"
    else:
        value, ok = 0.0, "false"
    c = text.replace("\\", "\\\\").replace("\t", "\\t").replace('"', '\\"')
    if value == float("inf"):
        v = "kInf"
    elif value == float("-inf"):
        v = "-kInf"
    else:
        v = repr(value)
    print(f'    {{"{c}", {ok}, {v}}},')
