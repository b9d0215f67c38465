// save_store_child FOLDER SLOT: one save of a new game into the slot, stamped 1700000000;
// exit 0 when it was written, else 1 with the error on standard error.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "save/game_options.h"
#include "save/new_game_state.h"
#include "save/save_slots.h"
#include "tables/schedule_tables.h"
#include "world/world.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_store_child FOLDER SLOT\n");
        return 2;
    }
    SaveSlots slots;
    slots.folder = argv[1];
    slots.clock = [] { return std::int64_t{1700000000}; };
    auto world = std::make_unique<World>();
    new_game_state(*world, ScheduleTables{});
    std::string error;
    if (save_write_file(slots, std::atoi(argv[2]), *world, GameOptions{}, error))
        return 0;
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
}
