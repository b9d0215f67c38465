/*
 * std::call_once makes concurrent first callers wait until both table builds have finished.
 */
#include "cook/codec/block_encoders.h"

#include <mutex>

#include "cook/codec/bc1_block.h"
#include "cook/codec/bc7_block.h"

void prepare_block_encoders()
{
    static std::once_flag once;
    std::call_once(once, [] {
        bc1_encoder_init(0);
        bc7_encoder_init();
    });
}
