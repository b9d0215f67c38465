#!/usr/bin/env python3
"""The garages and pilot profile records as ctypes structures built from their field
tables (types and order only), printed as "record.field offset size" lines, for the
layout test to compare with the C++ offsetof and sizeof."""

import ctypes as c

i8, u8, i16, i32, u32 = c.c_int8, c.c_uint8, c.c_int16, c.c_int32, c.c_uint32


class OwnedPart(c.Structure):
    _fields_ = [("garage", i8), ("tune", i8), ("kind", i16), ("part", i16), ("name", i16 * 9)]


class GarageBuild(c.Structure):
    _fields_ = [("body", i16), ("leg", i16), ("arm", i16 * 2), ("back", i16 * 2), ("chip", i16),
                ("option", i16 * 10), ("name", i16 * 9), ("color", u8), ("sticker", u8)]


class Garages(c.Structure):
    _fields_ = [("owned", OwnedPart * 255), ("builds", GarageBuild * 10), ("unlocked", u32), ("selected", i32),
                ("colors_owned", u8 * 57), ("stickers_owned", u8 * 206)]


class ButtonLayout(c.Structure):
    _fields_ = [(n, i32) for n in ("control", "view_change", "beginner")] + [("buttons", i32 * 8)]


RECORDS = ["total_earned", "best_payout", "battles", "wins", "kills", "drones_shot_down", "play_time",
           "longest_battle", "shortest_battle", "saves", "enemy_weapons_destroyed", "weapons_destroyed", "play_clock"]


class PilotProfile(c.Structure):
    _fields_ = [("pilot_name", i16 * 10)] + [(n, i32) for n in RECORDS] + [
        ("playlists", i32 * 12 * 8), ("music_random", u8), ("music_selected", i32), ("playlist_names", i16 * 9 * 8),
        ("sonic_amp_stock", i16 * 10), ("camera_view", i32), ("buttons", ButtonLayout)]


for record in (OwnedPart, GarageBuild, Garages, PilotProfile):
    print("%s %d" % (record.__name__, c.sizeof(record)))
    for name, _ in record._fields_:
        field = getattr(record, name)
        print("%s.%s %d %d" % (record.__name__, name, field.offset, field.size))
