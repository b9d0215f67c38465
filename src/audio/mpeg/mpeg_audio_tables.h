#pragma once

#include <array>
#include <cstdint>

#include "audio/mpeg/mpeg_quant_class.h"

// The numeric tables of MPEG-1 Layer II audio.

inline constexpr int mpeg_audio_subbands = 32;
inline constexpr int mpeg_audio_frame_samples = 1152;

// Bit rates in kbit/s by index (0 free format, 15 forbidden) and sample rates in Hz by
// index (3 reserved).
extern const std::array<std::int32_t, 16> mpeg_audio_bit_rates;
extern const std::array<std::int32_t, 4> mpeg_audio_sample_rates;

// The synthesis window D[0..511].
extern const std::array<float, 512> mpeg_synthesis_window;

// Quantisation classes by number; class 0 means no samples are sent.
inline constexpr int mpeg_quant_class_count = 18;
extern const std::array<MpegQuantClass, mpeg_quant_class_count> mpeg_quant_classes;

// The four bit-allocation tables: their subband limits, each subband's allocation bits, and
// the class each allocation code stands for.
inline constexpr int mpeg_allocation_table_count = 4;
int mpeg_allocation_sblimit(int table);
int mpeg_allocation_bits(int table, int subband);
int mpeg_allocation_class(int table, int subband, int code);
// The table a frame uses, by sample-rate index and bit rate per channel.
int mpeg_allocation_table(int sample_rate_index, int kbits_per_channel);

// Scale factor value by index: 2^(1 - index / 3); index 63 is not in the standard and
// continues the series.
extern const std::array<float, 64> mpeg_scale_factors;
