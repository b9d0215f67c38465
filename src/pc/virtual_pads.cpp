/*
 * The attach call has an empty body and returns at once.
 */
#include "pc/virtual_pads.h"

void virtual_pads_attach()
{
}
