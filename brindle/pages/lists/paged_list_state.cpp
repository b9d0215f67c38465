/*
 * Begins and ends the profile list state's lifetime in a block the caller owns.
 */
#include "brindle/pages/lists/paged_list_state.h"

#include <new>

void init_profile_list_page_state(void* state)
{
    new (state) ProfileListPageState();
}

void destroy_profile_list_page_state(void* state)
{
    static_cast<ProfileListPageState*>(state)->~ProfileListPageState();
}
