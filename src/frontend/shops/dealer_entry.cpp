/*
 * Maps the spot to a mode that dealer_begin later reads.
 */
#include "frontend/shops/dealer_entry.h"

#include "frontend/front_end.h"

void dealer_set_entry_mode(FrontEnd& front_end, std::int32_t spot)
{
    front_end.dealer_entry_mode = spot == 7 ? 0 : spot == 6 ? 1 : 2;
}
