/*
 * Builds the BC1 and BC7 encoder tables once, however many threads call.
 */
#include "cook/block_encoders.h"

#include <mutex>

#include "cook/bc1_block.h"
#include "cook/bc7_block.h"

void prepare_block_encoders()
{
    static std::once_flag once;
    std::call_once(once, [] {
        bc1_encoder_init(0);
        bc7_encoder_init();
    });
}
