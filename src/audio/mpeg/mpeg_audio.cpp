/*
 * Decodes MPEG-1 Layer II audio from an MpegBuffer into interleaved stereo floats, one frame per
 * call. decode_header finds and checks a header and returns the size of the data behind it;
 * mpeg_audio_decode waits until that much is held, and decode_frame unpacks it and runs the
 * synthesis. A next_frame_data_size other than 0 means that a header has been consumed and the
 * buffer stands at its frame's data. The synthesis state carries over from frame to frame, so
 * frames must be decoded in order.
 */
#include "audio/mpeg/mpeg_audio.h"

#include <algorithm>
#include <span>
#include <utility>

#include "audio/mpeg/mpeg_audio_tables.h"

namespace {

// The 32 bits of a header and the 16 of the checksum that may follow, so a header that passes this
// test can be read to its end.
constexpr std::uint64_t header_bits = 48;
constexpr int version_mpeg1 = 3;
constexpr int layer_2 = 2;
constexpr std::uint32_t sync_bits = 0x7FF;

// Reads a frame's data, which is whole in memory; reads past its end give 0 bits.
class FrameBits {
public:
    explicit FrameBits(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint32_t read(int bits)
    {
        std::uint32_t value = 0;
        for (int left = bits; left > 0;) {
            std::size_t byte = static_cast<std::size_t>(bit_ >> 3);
            int offset = static_cast<int>(bit_ & 7);
            // Takes at most what is left of the current byte. Reading 5 bits from bit 6 of the
            // bytes 03 A0 takes 11, then 101, which gives 29.
            int here = std::min(8 - offset, left);
            std::uint32_t piece = 0;
            if (byte < data_.size()) {
                piece = (static_cast<std::uint32_t>(data_[byte]) >> (8 - offset - here)) & ((1u << here) - 1);
            }
            value = (value << here) | piece;
            left -= here;
            bit_ += static_cast<std::uint64_t>(here);
        }
        return value;
    }

private:
    std::span<const std::uint8_t> data_;
    std::uint64_t bit_ = 0;
};

bool two_channel_modes_agree(int a, int b)
{
    // A joint-stereo encoder switches between these two frame by frame.
    bool a_stereo = a == mpeg_audio_stereo || a == mpeg_audio_joint_stereo;
    bool b_stereo = b == mpeg_audio_stereo || b == mpeg_audio_joint_stereo;
    return a == b || (a_stereo && b_stereo);
}

// Stands after the next frame's 11 sync bits; false when no sync word is held.
bool find_sync(MpegBuffer& buffer)
{
    mpeg_buffer_skip_bytes(buffer, 0);
    if (!mpeg_buffer_has(buffer, header_bits)) {
        return false;
    }
    std::uint64_t kept = buffer.bit_index;
    if (mpeg_buffer_read(buffer, 11) == sync_bits) {
        return true;
    }
    // The failed read moved 11 bits on; the search has to start again from the byte it began at.
    buffer.bit_index = kept;
    while (mpeg_buffer_has(buffer, header_bits)) {
        const std::uint8_t* at = buffer.bytes + (buffer.bit_index >> 3);
        // FF followed by FC or FD is the sync word with version 3 and layer 2, with or without a
        // checksum. The search is stricter than the test above because sound data can hold 11 set
        // bits by chance.
        if (at[0] == 0xFF && (at[1] == 0xFC || at[1] == 0xFD)) {
            buffer.bit_index += 11;
            return true;
        }
        buffer.bit_index += 8;
    }
    // The position stays where the search stopped, so bytes already passed over aren't searched
    // again when more data comes.
    return false;
}

// Reads one header; the size of the frame's data after it, or 0 when it is refused.
std::int32_t decode_header(MpegAudio& audio)
{
    // The fields of audio are written only after the checks, so a refused header leaves the last
    // good one in place. The bits it read stay consumed, and the next call searches on from there.
    MpegBuffer& buffer = *audio.buffer;
    if (!mpeg_buffer_has(buffer, header_bits) || !find_sync(buffer)) {
        return 0;
    }
    int version = static_cast<int>(mpeg_buffer_read(buffer, 2));
    int layer = static_cast<int>(mpeg_buffer_read(buffer, 2));
    bool has_crc = mpeg_buffer_read(buffer, 1) == 0;
    if (version != version_mpeg1 || layer != layer_2) {
        return 0;
    }
    int bitrate_index = static_cast<int>(mpeg_buffer_read(buffer, 4));
    // Index 0 is the free format, for which the header gives no frame size, and 15 is forbidden.
    if (bitrate_index == 0 || bitrate_index == 15) {
        return 0;
    }
    int samplerate_index = static_cast<int>(mpeg_buffer_read(buffer, 2));
    if (samplerate_index == 3) {
        return 0;
    }
    int padding = static_cast<int>(mpeg_buffer_read(buffer, 1));
    mpeg_buffer_skip(buffer, 1);
    int mode = static_cast<int>(mpeg_buffer_read(buffer, 2));
    // Once a header has been taken, later ones must match its bit rate, sample rate and kind of
    // mode, which also weeds out chance sync words.
    if (audio.has_header &&
        (bitrate_index != audio.bitrate_index || samplerate_index != audio.samplerate_index ||
         !two_channel_modes_agree(mode, audio.mode))) {
        return 0;
    }
    int bound = 32;
    if (mode == mpeg_audio_joint_stereo) {
        // The two bits give 4, 8, 12 or 16: the first subband whose samples both channels share.
        bound = static_cast<int>(mpeg_buffer_read(buffer, 2)) * 4 + 4;
    } else {
        mpeg_buffer_skip(buffer, 2);
        // With bound 0, mono takes the shared path for all its subbands.
        bound = mode == mpeg_audio_mono ? 0 : 32;
    }
    mpeg_buffer_skip(buffer, 4);
    if (has_crc) {
        // The checksum is stepped over, not compared.
        mpeg_buffer_skip(buffer, 16);
    }
    audio.version = version;
    audio.layer = layer;
    audio.bitrate_index = bitrate_index;
    audio.samplerate_index = samplerate_index;
    audio.mode = mode;
    audio.bound = bound;
    audio.has_header = true;
    std::int32_t rate = mpeg_audio_sample_rates[static_cast<std::size_t>(samplerate_index)];
    std::int32_t kbits = mpeg_audio_bit_rates[static_cast<std::size_t>(bitrate_index)];
    // A frame is 1152 samples, hence 144 bytes per bit-per-sample of rate. 192 kbit/s at 44100
    // gives 626, or 627 with padding, and 623 after the 4 header bytes; a checksum takes 2 more.
    return 144000 * kbits / rate + padding - (has_crc ? 6 : 4);
}

// Three samples of one subband and channel, requantised to -1..1 before scaling.
void read_triple(FrameBits& bits, int quant, float* out)
{
    const MpegQuantClass& q = mpeg_quant_classes[static_cast<std::size_t>(quant)];
    // Spreads the codes evenly around 0: with 3 steps, codes 0, 1 and 2 become -2/3, 0 and 2/3.
    auto value = [&q](std::uint32_t code) {
        return static_cast<float>(2 * static_cast<std::int32_t>(code) - q.steps + 1) /
               static_cast<float>(q.steps);
    };
    if (q.grouped) {
        // One code packs three samples as digits in base steps, the lowest digit first. With 3
        // steps, code 14 splits into 2, 1 and 1.
        std::uint32_t code = bits.read(q.bits);
        for (int i = 0; i < 3; ++i) {
            out[i] = value(code % q.steps);
            code /= q.steps;
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            out[i] = value(bits.read(q.bits));
        }
    }
}

// The fields lie in the data in a fixed order: allocations, scale factor info, scale factors,
// samples. There are no markers between them, so one read too many or too few shifts all that
// follows.
void decode_frame(MpegAudio& audio, std::span<const std::uint8_t> data)
{
    FrameBits bits(data);
    int channels = audio.mode == mpeg_audio_mono ? 1 : 2;
    int kbits = mpeg_audio_bit_rates[static_cast<std::size_t>(audio.bitrate_index)];
    int table = mpeg_allocation_table(audio.samplerate_index, kbits / channels);
    int sblimit = mpeg_allocation_sblimit(table);
    // The header's bound can lie above the subbands this table codes.
    int bound = std::min(audio.bound, sblimit);

    // Allocations: per channel up to the bound, shared above it (and throughout in mono).
    for (int sb = 0; sb < sblimit; ++sb) {
        int width = mpeg_allocation_bits(table, sb);
        if (sb < bound) {
            for (int ch = 0; ch < 2; ++ch) {
                audio.allocation[ch][sb] = static_cast<std::uint8_t>(
                    mpeg_allocation_class(table, sb, static_cast<int>(bits.read(width))));
            }
        } else {
            std::uint8_t quant = static_cast<std::uint8_t>(
                mpeg_allocation_class(table, sb, static_cast<int>(bits.read(width))));
            audio.allocation[0][sb] = quant;
            audio.allocation[1][sb] = quant;
        }
    }
    // Class 0 marks a subband without samples, for which nothing more is read.
    for (int sb = sblimit; sb < mpeg_audio_subbands; ++sb) {
        audio.allocation[0][sb] = 0;
        audio.allocation[1][sb] = 0;
    }

    for (int sb = 0; sb < sblimit; ++sb) {
        for (int ch = 0; ch < channels; ++ch) {
            if (audio.allocation[ch][sb] != 0) {
                audio.scale_factor_info[ch][sb] = static_cast<std::uint8_t>(bits.read(2));
            }
        }
    }
    for (int sb = 0; sb < sblimit; ++sb) {
        for (int ch = 0; ch < channels; ++ch) {
            if (audio.allocation[ch][sb] == 0) {
                continue;
            }
            auto& sf = audio.scale_factor[ch][sb];
            // The info says which thirds of the frame share a factor: 0 none, 1 the first two, 2
            // all three, 3 the last two.
            switch (audio.scale_factor_info[ch][sb]) {
            case 0:
                sf[0] = static_cast<std::uint8_t>(bits.read(6));
                sf[1] = static_cast<std::uint8_t>(bits.read(6));
                sf[2] = static_cast<std::uint8_t>(bits.read(6));
                break;
            case 1:
                sf[0] = sf[1] = static_cast<std::uint8_t>(bits.read(6));
                sf[2] = static_cast<std::uint8_t>(bits.read(6));
                break;
            case 2:
                sf[0] = sf[1] = sf[2] = static_cast<std::uint8_t>(bits.read(6));
                break;
            default:
                sf[0] = static_cast<std::uint8_t>(bits.read(6));
                sf[1] = sf[2] = static_cast<std::uint8_t>(bits.read(6));
                break;
            }
        }
        // The sample loop below works on both channels even in mono and needs a factor for each.
        if (channels == 1) {
            audio.scale_factor[1][sb] = audio.scale_factor[0][sb];
        }
    }

    // Twelve granules of three samples; each group of four uses one scale factor.
    float* out = audio.samples.interleaved.data();
    for (int granule = 0; granule < 12; ++granule) {
        // Granules 0 to 3 use factor 0, 4 to 7 factor 1, 8 to 11 factor 2.
        int part = granule >> 2;
        for (int sb = 0; sb < sblimit; ++sb) {
            for (int ch = 0; ch < 2; ++ch) {
                int quant = audio.allocation[ch][sb];
                if (quant == 0) {
                    for (int s = 0; s < 3; ++s) {
                        audio.sample[ch][s][sb] = 0.0f;
                    }
                    continue;
                }
                float raw[3];
                // Above the bound only channel 0 reads bits; a read for channel 1 would eat the
                // next subband's.
                if (sb < bound || ch == 0) {
                    read_triple(bits, quant, raw);
                    if (sb >= bound) {
                        // Shared above the bound; the right channel scales the same values.
                        for (int s = 0; s < 3; ++s) {
                            audio.sample[1][s][sb] = raw[s];
                        }
                    }
                } else {
                    // Channel 0's pass has just left the unscaled values here. They are taken out
                    // before the scaled ones overwrite them.
                    for (int s = 0; s < 3; ++s) {
                        raw[s] = audio.sample[1][s][sb];
                    }
                }
                float scale = mpeg_scale_factors[audio.scale_factor[ch][sb][part]];
                for (int s = 0; s < 3; ++s) {
                    audio.sample[ch][s][sb] = raw[s] * scale;
                }
            }
        }
        // Synthesis is handed the whole row of subbands, so those above the limit must be silent.
        for (int sb = sblimit; sb < mpeg_audio_subbands; ++sb) {
            for (int s = 0; s < 3; ++s) {
                audio.sample[0][s][sb] = 0.0f;
                audio.sample[1][s][sb] = 0.0f;
            }
        }
        for (int s = 0; s < 3; ++s) {
            // Each step of s yields 32 samples per channel. Granule 2 with s = 1 is block 7, which
            // starts at float 448.
            float* at = out + (granule * 3 + s) * mpeg_audio_subbands * 2;
            mpeg_synthesize(audio.synthesis[0], audio.sample[0][s].data(), at, 2);
            if (channels == 2) {
                mpeg_synthesize(audio.synthesis[1], audio.sample[1][s].data(), at + 1, 2);
            } else {
                // Mono is copied to the right, so the output has two channels in either case.
                for (int j = 0; j < mpeg_audio_subbands; ++j) {
                    at[2 * j + 1] = at[2 * j];
                }
            }
        }
    }
}

std::unique_ptr<MpegAudio> mpeg_audio_make(MpegBuffer& buffer, std::unique_ptr<MpegBuffer> owned)
{
    auto audio = std::make_unique<MpegAudio>();
    audio->buffer = &buffer;
    audio->owned_buffer = std::move(owned);
    // Tried at once; if the buffer doesn't hold a header yet this gives 0 and a later call tries
    // again.
    audio->next_frame_data_size = decode_header(*audio);
    return audio;
}

} // namespace

// The caller keeps the buffer, which must outlive the decoder.
std::unique_ptr<MpegAudio> mpeg_audio_create(MpegBuffer& buffer)
{
    return mpeg_audio_make(buffer, nullptr);
}

std::unique_ptr<MpegAudio> mpeg_audio_create(std::unique_ptr<MpegBuffer> buffer)
{
    if (!buffer) {
        return nullptr;
    }
    // Taken before the move, after which the pointer is null; the buffer itself stays at its
    // address.
    MpegBuffer& held = *buffer;
    return mpeg_audio_make(held, std::move(buffer));
}

void mpeg_audio_destroy(std::unique_ptr<MpegAudio> audio)
{
    audio.reset();
}

// Can be asked again as data arrives, since it retries while no header has been found.
bool mpeg_audio_has_header(MpegAudio& audio)
{
    if (!audio.has_header && audio.next_frame_data_size == 0) {
        audio.next_frame_data_size = decode_header(audio);
    }
    return audio.has_header;
}

int mpeg_audio_sample_rate(MpegAudio& audio)
{
    return mpeg_audio_has_header(audio)
               ? mpeg_audio_sample_rates[static_cast<std::size_t>(audio.samplerate_index)]
               : 0;
}

double mpeg_audio_time(const MpegAudio& audio)
{
    return audio.time;
}

// The next frame is stamped with this time, and later ones follow from the count: 0.5 at 48000
// gives 24000 samples, and after one frame 25152 / 48000 = 0.524. Before a header is known the
// rate is 0, and so is the count.
void mpeg_audio_set_time(MpegAudio& audio, double time)
{
    double rate =
        audio.has_header ? mpeg_audio_sample_rates[static_cast<std::size_t>(audio.samplerate_index)] : 0;
    // A millionth of a sample keeps a whole count whole despite the product's rounding.
    double samples = rate * time + 1e-6;
    // A time a sample count can't hold counts as none.
    audio.samples_decoded = samples >= 0.0 && samples < 2147483647.0 ? static_cast<std::int32_t>(samples) : 0;
    audio.time = time;
}

void mpeg_audio_rewind(MpegAudio& audio)
{
    mpeg_buffer_rewind(*audio.buffer);
    audio.time = 0.0;
    audio.samples_decoded = 0;
    // Drops a header already read, as the buffer no longer stands behind it. has_header and its
    // fields stay, so the first frame must match them.
    audio.next_frame_data_size = 0;
    // A rewound stream decodes as it did the first time.
    mpeg_synthesis_reset(audio.synthesis[0]);
    mpeg_synthesis_reset(audio.synthesis[1]);
}

bool mpeg_audio_has_ended(const MpegAudio& audio)
{
    return mpeg_buffer_has_ended(*audio.buffer);
}

const MpegSamples* mpeg_audio_decode(MpegAudio& audio)
{
    MpegBuffer& buffer = *audio.buffer;
    if (audio.next_frame_data_size == 0) {
        audio.next_frame_data_size = decode_header(audio);
        if (audio.next_frame_data_size == 0) {
            return nullptr;
        }
    }
    std::uint64_t size = static_cast<std::uint64_t>(audio.next_frame_data_size);
    // The size is kept when data is short, so a later call goes on from here without reading the
    // header again.
    if (!mpeg_buffer_has(buffer, size * 8)) {
        return nullptr;
    }
    // Header and checksum are whole bytes, so the data starts on a byte boundary and can be read
    // in place.
    decode_frame(audio, std::span<const std::uint8_t>(buffer.bytes + (buffer.bit_index >> 3), size));
    buffer.bit_index += size * 8;
    audio.next_frame_data_size = 0;

    // The samples carry the time of their start, while audio.time moves on to their end. It is
    // worked out anew from the count, so rounding errors don't add up.
    audio.samples.time = audio.time;
    audio.samples_decoded += mpeg_audio_frame_samples;
    audio.time = static_cast<double>(audio.samples_decoded) /
                 mpeg_audio_sample_rates[static_cast<std::size_t>(audio.samplerate_index)];
    // Points into audio, so the next decode overwrites it.
    return &audio.samples;
}
