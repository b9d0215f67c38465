/*
 * Supplies the init and destroy callbacks for page states holding nothing.
 */
#include "brindle/pages/menus/trivial_page_state.h"

#include <cstdint>
#include <cstring>

void zero_page_state_init(void* state)
{
    // memcpy writes the word without needing a typed object in the raw block.
    const std::uint32_t zero = 0;
    std::memcpy(state, &zero, sizeof zero);
}

void noop_page_state_destroy(void*)
{
}
