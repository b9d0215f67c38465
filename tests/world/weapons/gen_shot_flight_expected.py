#!/usr/bin/env python3
"""Writes shot_flight_expected.inc: the launch and the first ticks of straight shots and
the speed factor of guided shots, from an independent model in exact integers. Run from
this folder."""

INT32_MAX = 2**31 - 1
INT32_MIN = -2**31
ONE = 65536
TICKS = 8


def sat(v):
    return max(INT32_MIN, min(INT32_MAX, v))


def wrap(v):
    v &= 0xFFFFFFFF
    return v - 2**32 if v >= 2**31 else v


def round16(v):
    m = (abs(v) + 0x8000) >> 16
    return m if v >= 0 else -m


def div_round(n, d):
    if d == 0:
        return INT32_MAX if n > 0 else INT32_MIN if n < 0 else 0
    q = abs(n) // abs(d)
    if 2 * (abs(n) - q * abs(d)) >= abs(d):
        q += 1
    return sat(q if (n < 0) == (d < 0) else -q)


def isqrt(v):
    """The square root rounded to nearest."""
    if v == 0:
        return 0
    x = int(v ** 0.5)
    while x * x > v:
        x -= 1
    while (x + 1) * (x + 1) <= v:
        x += 1
    return x + 1 if v - x * x > x else x


def halve(v):
    """Integer halving toward zero."""
    return abs(v) // 2 if v >= 0 else -(abs(v) // 2)


def scale(v, s):
    return [sat(round16(c * s)) for c in v]


def straight_flight(forward, speed, top, accel, fighter_velocity):
    """Positions after each tick of a shot launched from the origin."""
    v = scale(forward, sat(round16(ONE * speed)))
    velocity = [sat(v[i] + sat(2 * fighter_velocity[i])) for i in range(3)]
    position = [0, 0, 0]
    out = []
    for _ in range(TICKS):
        old = isqrt(sum(c * c for c in velocity))
        new = min(top, sat(min(old, INT32_MAX) + accel))
        velocity = scale(forward, new)
        if new > old:
            delta = min(new - old, accel)
        else:
            delta = 0 if accel > 0 else accel
        extra = scale(forward, halve(delta))
        position = [wrap(position[i] + wrap(velocity[i] + extra[i])) for i in range(3)]
        out.append(position)
    return out


def guided_speed_factor(r):
    u = div_round(r * ONE, 32767)
    return div_round((u + 3 * ONE) * ONE, 229376)


FLIGHTS = [
    # forward, shot_speed, top speed, acceleration, fighter velocity
    ((0, 0, ONE), ONE, 3 * ONE, ONE // 2, (0, 0, 0)),
    ((37837, 37837, 37837), 2 * ONE, 5 * ONE, 12345, (0, 0, 0)),
    ((-ONE, 0, 0), 3 * ONE, 2 * ONE, ONE, (0, 0, 0)),
    ((26214, -19661, 55706), ONE // 3, 4 * ONE, 0, (0, 0, 0)),
    ((0, 0, ONE), ONE, 6 * ONE, ONE, (ONE // 4, 0, ONE // 2)),
    ((46341, 0, -46341), 4 * ONE, ONE, -ONE // 8, (0, 0, 0)),
    ((0, 0, ONE), 5 * ONE, 8 * ONE, -3, (0, -ONE, 0)),
]

SPEED_DRAWS = [0, 1, 16383, 16384, 32766, 32767, 9999]
GUIDED_SPEED = 2 * ONE + 3


def main():
    lines = ["// Written by gen_shot_flight_expected.py; do not edit.", "// clang-format off"]
    lines.append("const StraightFlightCase kStraightFlights[] = {")
    for forward, speed, top, accel, fv in FLIGHTS:
        pos = straight_flight(forward, speed, top, accel, fv)
        ps = ", ".join("{%d, %d, %d}" % tuple(p) for p in pos)
        lines.append("    {{%d, %d, %d}, %d, %d, %d, {%d, %d, %d}, {%s}}," %
                     (*forward, speed, top, accel, *fv, ps))
    lines.append("};")
    lines.append("const std::int32_t kGuidedSpeed = %d;" % GUIDED_SPEED)
    lines.append("const GuidedSpeedCase kGuidedSpeeds[] = {")
    for r in SPEED_DRAWS:
        k = guided_speed_factor(r)
        velocity = scale((0, 0, ONE), sat(round16(k * GUIDED_SPEED)))[2]
        lines.append("    {%d, %d, %d}," % (r, k, velocity))
    lines.append("};")
    lines.append("// clang-format on")
    with open("shot_flight_expected.inc", "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
