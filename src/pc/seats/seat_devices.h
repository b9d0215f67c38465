#pragma once

struct BrindleHandle;
struct SeatTable;

// Makes the framework's local players follow the seat table: one player per seat in
// seat mode, one player with every device in single-player mode. Rebuilds the table's
// connected pads; changes nothing else in it. In seat mode the seats alone give the
// players their sources, so a free seat's player has none.
void seat_devices_refresh(SeatTable& table, BrindleHandle& framework);
