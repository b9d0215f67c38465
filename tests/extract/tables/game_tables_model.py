#!/usr/bin/env python3
"""An independent model of two game tables, from the executable's bytes by struct alone.

  game_tables_model.py states DUMP OUT     tables/states.sexp of the data section in DUMP
  game_tables_model.py triggers DUMP OUT   tables/event_triggers.sexp of it

DUMP holds the bytes of one section starting at virtual address 0x17c000.
"""
import ctypes
import struct
import sys

BASE = 0x17C000
LIBC = ctypes.CDLL("libc.so.6")
LIBC.strtof.restype = ctypes.c_float
LIBC.strtof.argtypes = [ctypes.c_char_p, ctypes.c_void_p]

FIXED = ("adjust attract_demo attract_movie area_select assemble replay battle unused_battle club_wired "
         "records_check ending_data ending secret_movies garage hangar wild_machines key_config save_load "
         "logo pepper_talk sonic_amp title name_entry net_lobby day_advance opening_movie options plus_tech "
         "new_game record result save_menu schedule media_playlist dealer sound_config spec_gantrek credits "
         "stock_module system title_return town_map free_play keep_sv vs_area_select sound_logo save_files "
         "test_drive").split()


def state_name(n):
    if 0 <= n < 48:
        return FIXED[n]
    if 48 <= n <= 157:
        return "talk_%02x" % n
    return {158: "vantorel_logo", 159: "none"}.get(n, "unknown")


def predicate_name(n):
    names = {0: "rule_1_to_4", 12: "ranker_bout_won", 13: "ranker_bout_unwon", 14: "ranker_bout_unwon_any",
             29: "rule_23", 30: "class_wins_changed", 31: "songs_ge_78", 50: "never", 75: "none"}
    for k in range(3):
        names[9 + k] = "area%d_ranker_today" % k
    for k, step in enumerate([1, 3, 6, 9, 12, 15, 18, 21, 24, 27]):
        names[19 + k] = "story_ge_%d" % step
    for k in range(24):
        names[51 + k] = "class%d_wins_ge_%d" % ([0, 2, 1][k // 8], 1 + k % 8)
    return names.get(n, "always")


def shortest(value_bits):
    value = struct.unpack("<f", struct.pack("<I", value_bits))[0]
    for precision in (6, 7, 8, 9):
        text = "%.*g" % (precision, value)
        back = struct.unpack("<I", struct.pack("<f", LIBC.strtof(text.encode(), None)))[0]
        if back == value_bits:
            return text
    return "%.9g" % value


def layout(head, parts):
    text = "(" + head
    line = len(text)
    for part in parts:
        if line + 1 + len(part) > 100:
            text += "\n "
            line = 1
        text += " " + part
        line += 1 + len(part)
    return text + ")"


def header(name, source, va, rows, comments):
    lines = [";; %s: %s at 0x%x in the retail XBE, %d rows. Written by gs_extract (tables);" % (name, source, va, rows),
             ";; see docs/tables.md."]
    return "".join(line + "\n" for line in lines + [";; " + c for c in comments])


class Dump:
    def __init__(self, data):
        self.data = data

    def unpack(self, fmt, va):
        return struct.unpack_from("<" + fmt, self.data, va - BASE)[0]


def states(dump):
    comments = [
        "state: one row per application state; the numbers are the game's own, as triggers, music, cadence and "
        "the help menu refer to them",
        "cadence: updates a second (60 menus, 30 battle); pause_allowed: 1 lets start pause the state; restart: "
        "the state a hard reset goes to",
        "music: row of tables/music_files.sexp, -1 for none; pad_pause: 0 means a lost pad does not pause the "
        "state; entry: address of the state's entry code",
        "boot: the state the game starts in",
    ]
    out = header("states", "frame_cadence_table, state_pause_allowed, app_state_restart_table, state_music, "
                 "state_pad_pause, app_state_entry_table", 0x2559C8, 160, comments)
    boot = dump.unpack("i", 0x256644)
    out += layout("boot", ["(state %d %s)" % (boot, state_name(boot))]) + "\n"
    for i in range(160):
        restart = dump.unpack("i", 0x255EC8 + 4 * i)
        parts = ["(id %d)" % i, "(name %s)" % state_name(i), "(cadence %d)" % dump.unpack("i", 0x2559C8 + 4 * i),
                 "(pause_allowed %d)" % dump.unpack("i", 0x255C48 + 4 * i),
                 "(restart %d %s)" % (restart, state_name(restart)), "(music %d)" % dump.unpack("i", 0x256148 + 4 * i)]
        if i != 159:
            parts += ["(pad_pause %d)" % dump.unpack("i", 0x2563C8 + 4 * i),
                      "(entry 0x%x)" % dump.unpack("I", 0x256650 + 4 * i)]
        out += layout("state", parts) + "\n"
    return out


def triggers(dump):
    comments = [
        "trigger: leaving state src for state dst plays the conversation state instead of dst when every "
        "condition holds; rows are found by state",
        "prereq_first, prereq_last: the trigger rows (id) done before this one, both 0 for none; repeat: -1 "
        "replays, 1 once",
        "predicate: slot of the predicate table, 75 none; any tournament from 56, stage from 4, rule from 28, "
        "night from 2; stage is the selector / 2 and the predicate's argument",
        "enabled: 0 on rows only the help menu plays; background: location 0..5, 6 none; cast: the portrait "
        "actors, -1 an empty place",
        "music: row of tables/music_files.sexp, -1 none, 202 dynamic; volume: 0..1; the padding bytes at 0x15 "
        "and 0x1d are zero in every row",
    ]
    out = header("event_triggers", "event_policy_table (EventTrigger)", 0x1D0E00, 110, comments)
    for k in range(110):
        r = 0x1D0E00 + 36 * k
        state, src, dst = (dump.unpack("i", r + o) for o in (0, 4, 8))
        predicate = dump.unpack("B", r + 0x0F)
        parts = ["(id %d)" % k] + ["(%s %d %s)" % (key, v, state_name(v))
                                   for key, v in (("state", state), ("src", src), ("dst", dst))]
        parts += ["(%s %d)" % (key, dump.unpack("b", r + o))
                  for key, o in (("prereq_first", 0x0C), ("prereq_last", 0x0D), ("repeat", 0x0E))]
        parts.append("(predicate %d %s)" % (predicate, predicate_name(predicate)))
        parts += ["(%s %d)" % (key, dump.unpack("B", r + o))
                  for key, o in (("tournament", 0x10), ("stage", 0x11), ("rule", 0x12), ("night", 0x13),
                                 ("enabled", 0x14))]
        parts.append("(background %d)" % dump.unpack("b", r + 0x16))
        parts.append("(cast " + " ".join(str(dump.unpack("b", r + 0x17 + j)) for j in range(6)) + ")")
        parts.append("(music %d)" % dump.unpack("h", r + 0x1E))
        parts.append("(volume %s)" % shortest(dump.unpack("I", r + 0x20)))
        out += layout("trigger", parts) + "\n"
    return out


def main():
    kind, dump_path, out_path = sys.argv[1:4]
    with open(dump_path, "rb") as f:
        dump = Dump(f.read())
    text = {"states": states, "triggers": triggers}[kind](dump)
    with open(out_path, "wb") as f:
        f.write(text.encode())


if __name__ == "__main__":
    main()
