#!/usr/bin/env python3
"""Wrapping-cast check: wrapping arithmetic goes through the fixed-point kit (fixed::wrap_add,
wrap_sub, wrap_mul and wrap_shl16, and wrap_add64, wrap_sub64, wrap_mul64 and wrap_shl64 in
src/world/fixed/int_ops.h), never an inline int32-of-uint32 or int64-of-uint64 sum,
difference, product or shift, so that every pass wraps the same way and each wrap is named.
Likewise the kit's scales: a 16.16 value or a 32-bit angle becomes a float or a double
through fixed::to_float, angle_to_float, to_double, angle_to_double or turns_to_angle, and
the angle-to-radians factors are named once (fixed::kAngleToRadians16, kRadiansToAngle16),
never written out again. And the simulation (src/world) writes the 16.16 one as fixed::kOne,
never as the integer 65536 or a shift of 1 by 16 in its code; comments may still name the
number. 0x10000 stays allowed: the flag words spell bit 16 that way.

Usage: check_wrapping_casts.py <source root>          checks src and brindle
       check_wrapping_casts.py --cases                  checks the check itself
Prints each fault and exits 1 when there is any."""

import os
import re
import sys

CHECKED = ["src", "brindle"]
KIT = "src/world/fixed/"
SIMULATION = "src/world/"

OUTER = re.compile(r"static_cast<(?:std::)?int(32|64)_t>\(\s*static_cast<(?:std::)?uint\1_t>\(|"
                   r"(?<![\w:])(?:std::)?int(32|64)_t\(\s*(?:std::)?uint\2_t\(")
OPERATOR = re.compile(r"\s*(\+|-|\*|<<)")

# A floating 65536 (the 16.16 scale), 2^32 as a multiplier or divisor (the angle scale),
# and the fixed angle factors: as literals they are a private copy of the kit's.
SCALE = re.compile(r"(?<![\w.])65536(?:\.\d+f?|\.?f)(?![\w.])|"
                   r"[*/]\s*4294967296(?:\.\d*)?f?(?![\w.])|"
                   r"(?<![\w.])(?:105414357|683565276)(?![\w.])|"
                   r"(?<![\w.])1\.4629181e-0*9f?")

# The 16.16 one as an integer literal (any suffix; 65536.0 is a scale above) or as 1 shifted
# by 16, plain or as a braced or cast 1.
ONE = re.compile(r"(?<![\w.'])65536(?:[uU]?[lL]{0,2}|[lL]{1,2}[uU])(?![\w.'])|"
                 r"(?:(?<![\w.'])1[uUlL]{0,3}|(?:std::)?u?int(?:32|64)_t\s*[{(]\s*1\s*[})])"
                 r"\s*<<\s*16(?![\w.'])")

# Comments and literals, so that prose may name the number.
COMMENT_OR_LITERAL = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)

# Files that keep a private scale for now, each until its rewrite lands.
KNOWN_SCALES = {"src/battle/scene/draw_frame_interpolate.cpp"}


def closing(text, start):
    """Index just past the parenthesis that closes the one before start."""
    depth = 1
    for i in range(start, len(text)):
        if text[i] == "(":
            depth += 1
        elif text[i] == ")":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(text)


def faults_in(text):
    """Line numbers of inline wrapping casts in a source text."""
    lines = []
    for m in OUTER.finditer(text):
        after = closing(text, m.end())
        if OPERATOR.match(text, after):
            lines.append(text.count("\n", 0, m.start()) + 1)
    return lines


def scale_faults_in(text):
    """Line numbers of the kit's scales written out in a source text (comments too)."""
    return [text.count("\n", 0, m.start()) + 1 for m in SCALE.finditer(text)]


def code_only(text):
    """The text with comments and string literals blanked, its line breaks kept."""
    return COMMENT_OR_LITERAL.sub(lambda m: re.sub(r"[^\n]", " ", m.group()), text)


def one_faults_in(text):
    """Line numbers of the 16.16 one written as an integer in a source text's code."""
    code = code_only(text)
    return [code.count("\n", 0, m.start()) + 1 for m in ONE.finditer(code)]


def check_tree(root):
    faults = []
    for top in CHECKED:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                if rel.startswith(KIT):
                    continue
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                for line in faults_in(text):
                    faults.append(f"{rel}:{line}: wrapping cast outside the fixed-point kit "
                                  "(use fixed::wrap_add, wrap_sub, wrap_mul, wrap_shl16 or their "
                                  "64-bit forms wrap_add64, wrap_sub64, wrap_mul64, wrap_shl64)")
                if rel.startswith(SIMULATION):
                    for line in one_faults_in(text):
                        faults.append(f"{rel}:{line}: the 16.16 one written out in the simulation "
                                      "(use fixed::kOne)")
                if rel in KNOWN_SCALES:
                    continue
                for line in scale_faults_in(text):
                    faults.append(f"{rel}:{line}: fixed-point scale outside the fixed-point kit "
                                  "(use fixed::to_float, angle_to_float, to_double, angle_to_double, "
                                  "turns_to_angle, kAngleToRadians16 or kRadiansToAngle16)")
    return faults


CASES = [
    ("x = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));", [1]),
    ("x = static_cast<std::int32_t>(\n    static_cast<std::uint32_t>(f(a, b)) - c);", [1]),
    ("x = std::int32_t(std::uint32_t(a) * 3u);", [1]),
    ("x = int32_t(uint32_t(a) - b);", [1]),
    ("x = static_cast<std::int32_t>(static_cast<std::uint32_t>(w) << 16);", [1]),
    ("y = 1;\nx = static_cast<std::int32_t>(static_cast<std::uint32_t>(day) % 60u);", []),
    ("x = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));", []),
    ("x = fixed::wrap_add(a, b);", []),
    ("x = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));", [1]),
    ("y = 1;\nx = static_cast<int64_t>(\n    static_cast<uint64_t>(d) << 16);", [2]),
    ("x = std::int64_t(std::uint64_t(a) + b);", [1]),
    ("x = static_cast<std::int64_t>(static_cast<std::uint64_t>(v));", []),
    ("x = static_cast<std::int64_t>(static_cast<std::uint32_t>(a) + b);", []),
    ("x = fixed::wrap_mul64(a, b);", []),
]


SCALE_CASES = [
    ("constexpr double kOne = 65536.0;", [1]),
    ("x = float(v) / 65536.0f;", [1]),
    ("y = 1;\nx = v * (1.0f / 65536.f);", [2]),
    ("x = llround(t * 4294967296.0);", [1]),
    ("x = a * (2.0 * M_PI / 4294967296.0);", [1]),
    ("constexpr std::int64_t k = 105414357;", [1]),
    ("constexpr std::int64_t k = 683565276; // 2^32 / 2 pi", [1]),
    ("constexpr float k = 1.4629181e-9f;", [1]),
    ("constexpr std::size_t kBuffer = 65536;", []),
    ("if (value >= 4294967296.0) return false;", []),
    ("constexpr std::int32_t kKey = 0x10000;", []),
    ("x = 1655360.0f;", []),
    ("x = fixed::to_float(v);", []),
    ("// about the face's size / 65536.\n", []),
]


ONE_CASES = [
    ("constexpr std::int32_t kOne = 65536;", [1]),
    ("x = fixed::div_round(n * 65536, d);", [1]),
    ("y = 1;\nx = a / 65536u;", [2]),
    ("x = 840u * 65536ULL;", [1]),
    ("x = v * 65536L;", [1]),
    ("x = a ? 65536 : 0; // 1.0\ny = 65536;", [1, 2]),
    ("constexpr std::int64_t k = std::int64_t{1} << 16;", [1]),
    ("x = 1u << 16;", [1]),
    ("x = (1 << 16) - 1;", [1]),
    ("x = kOne;", []),
    ("x = 6553600; // 100.0", []),
    ("x = 1655360;", []),
    ("x = 65536.0;", []),
    ("constexpr std::uint64_t kEvent = 0x10000;", []),
    ("x = v << 16;", []),
    ("x = 21 << 16;", []),
    ("x = 1 << 160;", []),
    ("// 65536 = 1.0\nx = kOne;", []),
    ("x = 0; /* a 65536\n wide */ y = 1;", []),
    ("log(\"65536 // \"); x = 65536;", [1]),
    ("x = kOne; // round(65536 sqrt(1 - k))", []),
]


def check_cases():
    bad = 0
    for text, want in CASES:
        got = faults_in(text)
        if got != want:
            print(f"case {text!r}: faults at {got}, want {want}")
            bad += 1
    for text, want in SCALE_CASES:
        got = scale_faults_in(text)
        if got != want:
            print(f"scale case {text!r}: faults at {got}, want {want}")
            bad += 1
    for text, want in ONE_CASES:
        got = one_faults_in(text)
        if got != want:
            print(f"one case {text!r}: faults at {got}, want {want}")
            bad += 1
    return bad


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--cases":
        return 1 if check_cases() else 0
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    faults = check_tree(sys.argv[1])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
