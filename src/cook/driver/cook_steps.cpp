/*
 * Fills a CookSteps with the real functions; being returned by value, it can have single steps
 * replaced by the caller.
 */
#include "cook/driver/cook_steps.h"

#include "cook/driver/gather_pack_entries.h"
#include "cook/driver/write_cooked_pack.h"

CookSteps default_cook_steps()
{
    CookSteps steps;
    steps.gather = gather_pack_entries;
    steps.cook_texture = cook_pack_textures;
    steps.write = write_cooked_pack;
    steps.start_worker = start_worker_thread;
    return steps;
}
