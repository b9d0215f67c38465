#pragma once

#include "cook/codec/bc7_block_fields.h"
#include "cook/codec/bc7_settings.h"

#include <cstdint>

// BC7 blocks: 16 pixels of R, G, B, A bytes, row-major (64 bytes), into one 16-byte
// block. The encoder writes modes 1, 5, 6 and 7; the writer handles all eight.

// Builds the encoder's tables once; later calls return at once. Not safe from two
// threads at once: callers guard it with a once-only flag.
void bc7_encoder_init();

// Encodes one block. False when the block took the opaque search (all alphas 255).
bool bc7_encode_block(std::uint8_t* dst, const std::uint8_t* pixels, const Bc7Settings& settings);

// The same, also giving the weighted error the search settled on (for tests).
bool bc7_encode_block_error(std::uint8_t* dst, const std::uint8_t* pixels, const Bc7Settings& settings,
                            std::uint64_t& error);

// The channel weights errors are measured with: the settings' own, or with perceptual on
// those of luma, red difference, blue difference and alpha.
void bc7_effective_weights(const Bc7Settings& settings, int out[4]);

// The two-subset partition the estimate picks for mode 1 or 7; adds the partitions it
// tried past trial position 34 to tried_past_34 when given (for tests).
int bc7_estimate_partition(const std::uint8_t* pixels, const Bc7Settings& settings, int mode,
                           int* tried_past_34);

// Writes a block from its fields, first exchanging a subset's endpoints where its anchor
// index has the top bit set.
void bc7_write_block(const Bc7BlockFields& fields, std::uint8_t* dst);
