/*
 * Decodes an MPEG-1 video stream, pulled from an MpegBuffer, into planar frames. mpeg_video_decode
 * moves from start code to start code; decode_picture reads one picture's slices, and each
 * macroblock is first predicted from reference frames and then corrected by its coefficient
 * blocks. Three frames share one allocation and swap roles after each reference picture, which is
 * how pictures come out in display order. Position, vectors, predictors and quantiser live in
 * MpegVideo and carry over between macroblocks, so the order of reads and resets matters. A
 * sequence header must have been read before any picture, since it sizes the frames.
 */
#include "audio/mpeg/mpeg_video.h"

#include <emmintrin.h>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <utility>

#include "audio/mpeg/mpeg_idct.h"
#include "audio/mpeg/mpeg_video_tables.h"

namespace {

constexpr int start_picture = 0x00;
// The slice codes are also numbers: code n starts in macroblock row n - 1, which decode_slice
// relies on.
constexpr int start_slice_first = 0x01;
constexpr int start_slice_last = 0xAF;
constexpr int start_user_data = 0xB2;
constexpr int start_sequence = 0xB3;
constexpr int start_extension = 0xB5;
// The longest sequence header: fields, then both matrices.
constexpr std::uint64_t sequence_header_bits = 1088;
// Mid-grey: decode_block scales the predictor by 256 and write_block undoes that with rounding,
// (128 * 256 + 128) >> 8 = 128.
constexpr std::int32_t dc_reset = 128;
// Only a damaged stream drives a DC predictor this far; the bound keeps the sums in range.
constexpr std::int32_t dc_limit = 1 << 16;

// Indexed by the header's 4-bit code, so all 16 values have an entry. A rate of 0.0 is handled
// where frame times are worked out.
const double frame_rates[16] = {0.0,  23.976, 24.0, 25.0, 29.97, 30.0, 50.0, 59.94,
                                60.0, 0.0,    0.0,  0.0,  0.0,   0.0,  0.0,  0.0};

// Indexed by the header's code less one, clamped to 0..13 so that codes 0 and 15 stay inside the
// table.
const double pixel_aspects[14] = {1.0000, 0.6735, 0.7031, 0.7615, 0.8055, 0.8437, 0.8935,
                                  0.9157, 0.9815, 1.0255, 1.0695, 1.0950, 1.1575, 1.2015};

// Points a frame's planes into one block of memory, luma first, then cr, then cb. For 352x240 the
// luma takes 84480 bytes and each chroma plane 21120, so cr starts at 84480 and cb at 105600. The
// planes have whole-macroblock sizes, while the frame keeps the picture's own width and height.
void place_frame(MpegVideo& video, MpegFrame& frame, std::uint8_t* base)
{
    std::size_t luma =
        static_cast<std::size_t>(video.luma_width) * static_cast<std::size_t>(video.luma_height);
    std::size_t chroma =
        static_cast<std::size_t>(video.chroma_width) * static_cast<std::size_t>(video.chroma_height);
    frame.width = static_cast<std::uint32_t>(video.width);
    frame.height = static_cast<std::uint32_t>(video.height);
    frame.y = {static_cast<std::uint32_t>(video.luma_width), static_cast<std::uint32_t>(video.luma_height),
               base};
    frame.cr = {static_cast<std::uint32_t>(video.chroma_width),
                static_cast<std::uint32_t>(video.chroma_height), base + luma};
    frame.cb = {static_cast<std::uint32_t>(video.chroma_width),
                static_cast<std::uint32_t>(video.chroma_height), base + luma + chroma};
}

bool decode_sequence_header(MpegVideo& video)
{
    MpegBuffer& buffer = *video.buffer;
    // The fields add up to 12 + 12 + 4 + 4 + 30 + 1 + 512 + 1 + 512 bits. With less than that
    // held, nothing is read and start_code still names a sequence header, so the next
    // mpeg_video_has_header comes straight back here.
    if (!mpeg_buffer_has(buffer, sequence_header_bits)) {
        return false;
    }
    // Read from here on, this header is used or refused; a refused one is searched past.
    video.start_code = -1;
    std::int32_t width = static_cast<std::int32_t>(mpeg_buffer_read(buffer, 12));
    std::int32_t height = static_cast<std::int32_t>(mpeg_buffer_read(buffer, 12));
    if (width == 0 || height == 0) {
        return false;
    }
    int aspect = static_cast<int>(mpeg_buffer_read(buffer, 4)) - 1;
    aspect = aspect < 0 ? 0 : (aspect > 13 ? 13 : aspect);
    int rate = static_cast<int>(mpeg_buffer_read(buffer, 4));
    mpeg_buffer_skip(buffer, 30);
    if (mpeg_buffer_read(buffer, 1)) {
        for (int i = 0; i < 64; ++i) {
            // The matrix arrives in zig-zag order and is stored by position in the block, the way
            // put_coefficient looks it up.
            video.intra_quant_matrix[mpeg_zig_zag[i]] =
                static_cast<std::uint8_t>(mpeg_buffer_read(buffer, 8));
        }
    } else {
        video.intra_quant_matrix = mpeg_default_intra_matrix;
    }
    if (mpeg_buffer_read(buffer, 1)) {
        for (int i = 0; i < 64; ++i) {
            video.non_intra_quant_matrix[mpeg_zig_zag[i]] =
                static_cast<std::uint8_t>(mpeg_buffer_read(buffer, 8));
        }
    } else {
        video.non_intra_quant_matrix.fill(mpeg_default_non_intra_value);
    }

    video.width = width;
    video.height = height;
    video.pixel_aspect_ratio = pixel_aspects[aspect];
    video.frame_rate = frame_rates[rate];
    // Rounded up to whole macroblocks: a width of 350 gives 365 >> 4 = 22, so the luma rows are
    // 352 samples long.
    video.mb_width = (width + 15) >> 4;
    video.mb_height = (height + 15) >> 4;
    video.mb_size = video.mb_width * video.mb_height;
    video.luma_width = video.mb_width << 4;
    video.luma_height = video.mb_height << 4;
    video.chroma_width = video.mb_width << 3;
    video.chroma_height = video.mb_height << 3;

    std::size_t luma =
        static_cast<std::size_t>(video.luma_width) * static_cast<std::size_t>(video.luma_height);
    // Each chroma plane has half the luma width and height, so the two together add half the luma
    // size. The planes are placed only after the assign, which may move the memory.
    std::size_t frame_size = luma + luma / 2;
    video.frame_memory.assign(frame_size * 3, 0);
    place_frame(video, video.frame_current, video.frame_memory.data());
    place_frame(video, video.frame_forward, video.frame_memory.data() + frame_size);
    place_frame(video, video.frame_backward, video.frame_memory.data() + 2 * frame_size);
    video.has_sequence_header = true;
    return true;
}

std::unique_ptr<MpegVideo> mpeg_video_make(MpegBuffer& buffer, std::unique_ptr<MpegBuffer> owned)
{
    auto video = std::make_unique<MpegVideo>();
    video->buffer = &buffer;
    video->owned_buffer = std::move(owned);
    // Finding no header here is no failure: mpeg_video_has_header repeats the search later.
    video->start_code = mpeg_buffer_find_start_code(buffer, start_sequence);
    if (video->start_code != -1) {
        decode_sequence_header(*video);
    }
    return video;
}

// One row of a block: 16 or 8 samples.
template <int size>
__m128i load_row(const std::uint8_t* at)
{
    if constexpr (size == 16) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    } else {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at));
    }
}

template <int size>
void store_row(std::uint8_t* at, __m128i row)
{
    if constexpr (size == 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), row);
    } else {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(at), row);
    }
}

// (a + b + c + d + 2) >> 2 per sample, in 16 bits so that nothing is lost.
inline __m128i average_four(__m128i a, __m128i b, __m128i c, __m128i d)
{
    // Averaging two byte averages would round twice: for 0, 1, 0, 0 it gives 1, where (1 + 2) >> 2
    // is 0. The largest sum, 4 * 255 + 2 = 1022, fits 16 bits easily.
    const __m128i zero = _mm_setzero_si128();
    const __m128i two = _mm_set1_epi16(2);
    __m128i lo = _mm_add_epi16(_mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)),
                               _mm_add_epi16(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(d, zero)));
    __m128i hi = _mm_add_epi16(_mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)),
                               _mm_add_epi16(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(d, zero)));
    lo = _mm_srli_epi16(_mm_add_epi16(lo, two), 2);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, two), 2);
    return _mm_packus_epi16(lo, hi);
}

// The rows of one prediction; `half` is 1 for a half-sample horizontal position, 2 for a
// vertical one, 3 for both. The two-sample means (a + b + 1) >> 1 are the byte average.
template <int size, int half, bool average>
void predict_rows(const std::uint8_t* from, std::uint8_t* to, int stride)
{
    for (int row = 0; row < size; ++row) {
        const std::uint8_t* a = from + row * stride;
        __m128i p;
        if constexpr (half == 0) {
            p = load_row<size>(a);
        } else if constexpr (half == 1) {
            p = _mm_avg_epu8(load_row<size>(a), load_row<size>(a + 1));
        } else if constexpr (half == 2) {
            p = _mm_avg_epu8(load_row<size>(a), load_row<size>(a + stride));
        } else {
            p = average_four(load_row<size>(a), load_row<size>(a + 1), load_row<size>(a + stride),
                             load_row<size>(a + stride + 1));
        }
        std::uint8_t* d = to + row * stride;
        // The target already holds the forward prediction here, and the backward one is averaged
        // into it.
        if constexpr (average) {
            p = _mm_avg_epu8(load_row<size>(d), p);
        }
        store_row<size>(d, p);
    }
}

template <int size, bool average>
void predict_rows_at(int half, const std::uint8_t* from, std::uint8_t* to, int stride)
{
    // Picks the half-sample case once per block, so the row loop is compiled for each case without
    // a test inside.
    switch (half) {
    case 0:
        predict_rows<size, 0, average>(from, to, stride);
        break;
    case 1:
        predict_rows<size, 1, average>(from, to, stride);
        break;
    case 2:
        predict_rows<size, 2, average>(from, to, stride);
        break;
    default:
        predict_rows<size, 3, average>(from, to, stride);
        break;
    }
}

// Motion prediction of one block from a reference plane into the current one. Positions
// are in half samples; a source block not wholly inside the plane is skipped.
template <int size>
void predict_block(const MpegPlane& source, MpegPlane& target, int x, int y, int h, int v, bool average)
{
    // The shift rounds down, also for negative vectors, and the low bit adds the half: x = 16 with
    // h = -3 gives sx = 14 plus a half, that is 14.5 = 16 - 1.5.
    int odd_h = h & 1;
    int odd_v = v & 1;
    int sx = x + (h >> 1);
    int sy = y + (v >> 1);
    int width = static_cast<int>(source.width);
    int height = static_cast<int>(source.height);
    // A half-sample position reads one more column or row, hence odd_h and odd_v in the bounds.
    // The target block is checked as well, since the write below has no check of its own.
    if (sx < 0 || sy < 0 || sx + size + odd_h > width || sy + size + odd_v > height || x < 0 || y < 0 ||
        x + size > width || y + size > height) {
        return;
    }
    const std::uint8_t* from = source.data + sy * width + sx;
    std::uint8_t* to = target.data + y * width + x;
    const int half = odd_h | (odd_v << 1);
    if (average) {
        predict_rows_at<size, true>(half, from, to, width);
    } else {
        predict_rows_at<size, false>(half, from, to, width);
    }
}

void predict_from(MpegVideo& video, const MpegFrame& source, int h, int v, bool average)
{
    int x = video.mb_col * 16;
    int y = video.mb_row * 16;
    predict_block<16>(source.y, video.frame_current.y, x, y, h, v, average);
    // Chroma planes have half the size, so position and vector are halved. The division rounds
    // toward zero: a luma vector of -3 becomes -1, still in half samples.
    predict_block<8>(source.cr, video.frame_current.cr, x / 2, y / 2, h / 2, v / 2, average);
    predict_block<8>(source.cb, video.frame_current.cb, x / 2, y / 2, h / 2, v / 2, average);
}

// Builds the prediction for the current macroblock from whatever vectors are stored, so it serves
// skipped macroblocks as well as coded ones. Full-sample vectors are doubled on local copies,
// because the stored values are the base for the next vector difference.
void predict_macroblock(MpegVideo& video)
{
    int fh = video.motion_forward.h;
    int fv = video.motion_forward.v;
    if (video.motion_forward.full_px) {
        fh *= 2;
        fv *= 2;
    }
    int bh = video.motion_backward.h;
    int bv = video.motion_backward.v;
    if (video.motion_backward.full_px) {
        bh *= 2;
        bv *= 2;
    }
    // In a P picture a macroblock without a forward vector still predicts forward, with a zero
    // vector, so is_set isn't asked. In a B picture the forward prediction is written first and
    // the backward one averaged in; backward alone overwrites.
    if (video.picture_type == mpeg_picture_p) {
        predict_from(video, video.frame_forward, fh, fv, false);
    } else if (video.motion_forward.is_set) {
        predict_from(video, video.frame_forward, fh, fv, false);
        if (video.motion_backward.is_set) {
            predict_from(video, video.frame_backward, bh, bv, true);
        }
    } else {
        predict_from(video, video.frame_backward, bh, bv, false);
    }
}

// Reads a vector component as a difference from the previous one and wraps the sum into
// -range..range - 1. With r_size 1, code -3 and r = 1, d is -((2 << 1) + 1 + 1) = -6; from a
// previous -30 that makes -36, below -32, so 64 is added and the result is 28.
std::int32_t decode_motion_vector(MpegVideo& video, int r_size, std::int32_t previous)
{
    MpegBuffer& buffer = *video.buffer;
    int code = mpeg_buffer_read_vlc(buffer, mpeg_vlc_motion_code_lookup());
    int d = code;
    if (code != 0 && r_size != 0) {
        int r = static_cast<int>(mpeg_buffer_read(buffer, r_size));
        d = ((std::abs(code) - 1) << r_size) + r + 1;
        if (code < 0) {
            d = -d;
        }
    }
    std::int32_t value = previous + d;
    std::int32_t range = 16 << r_size;
    if (value > range - 1) {
        value -= 2 * range;
    } else if (value < -range) {
        value += 2 * range;
    }
    return value;
}

void decode_motion_vectors(MpegVideo& video)
{
    // Each new component starts from the stored one, and the horizontal one comes first in the
    // stream. Without a forward vector a P picture falls back to zero, while a B picture keeps its
    // old vectors for later differences.
    if (video.macroblock_type & mpeg_macroblock_forward) {
        video.motion_forward.h =
            decode_motion_vector(video, video.motion_forward.r_size, video.motion_forward.h);
        video.motion_forward.v =
            decode_motion_vector(video, video.motion_forward.r_size, video.motion_forward.v);
    } else if (video.picture_type == mpeg_picture_p) {
        video.motion_forward.h = 0;
        video.motion_forward.v = 0;
    }
    if (video.macroblock_type & mpeg_macroblock_backward) {
        video.motion_backward.h =
            decode_motion_vector(video, video.motion_backward.r_size, video.motion_backward.h);
        video.motion_backward.v =
            decode_motion_vector(video, video.motion_backward.r_size, video.motion_backward.v);
    }
}

void write_block(MpegVideo& video, int block, bool dc_only)
{
    MpegPlane* plane;
    int x;
    int y;
    // Blocks 0 to 3 are the luma quarters, left to right and then down: block 3 lies 8 right and 8
    // down. Block 4 is cb and block 5 is cr, though cr comes first in memory.
    if (block < 4) {
        plane = &video.frame_current.y;
        x = video.mb_col * 16 + (block & 1) * 8;
        y = video.mb_row * 16 + (block >> 1) * 8;
    } else {
        plane = block == 4 ? &video.frame_current.cb : &video.frame_current.cr;
        x = video.mb_col * 8;
        y = video.mb_row * 8;
    }
    int stride = static_cast<int>(plane->width);
    std::uint8_t* to = plane->data + y * stride + x;
    std::int32_t* s = video.block_data.data();
    const bool intra = video.macroblock_intra != 0;
    // Values saturated to 16 bits, added with 16-bit saturation and packed to 0..255 come
    // out as the sum in 32 bits clamped to 0..255 would.
    const __m128i zero = _mm_setzero_si128();
    // With only the first coefficient set the result is one flat value, so the transform is
    // skipped. An intra predictor of 130 arrives as 33280, and (33280 + 128) >> 8 = 130.
    if (dc_only) {
        const __m128i value = _mm_set1_epi32((s[0] + 128) >> 8);
        const __m128i value16 = _mm_packs_epi32(value, value);
        const __m128i flat = _mm_packus_epi16(value16, value16);
        for (int row = 0; row < 8; ++row) {
            auto* d = reinterpret_cast<__m128i*>(to + row * stride);
            if (intra) {
                _mm_storel_epi64(d, flat);
            } else {
                const __m128i sum = _mm_adds_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(d), zero), value16);
                _mm_storel_epi64(d, _mm_packus_epi16(sum, sum));
            }
        }
        // Clearing one entry is enough, as no other was written. The whole block must be zero when
        // the next one starts, since only coded coefficients are stored.
        s[0] = 0;
        return;
    }
    mpeg_idct(s);
    // The block is cleared for the next one as it is written.
    for (int row = 0; row < 8; ++row) {
        auto* from = reinterpret_cast<__m128i*>(s + row * 8);
        __m128i value16 = _mm_packs_epi32(_mm_loadu_si128(from), _mm_loadu_si128(from + 1));
        _mm_storeu_si128(from, zero);
        _mm_storeu_si128(from + 1, zero);
        auto* d = reinterpret_cast<__m128i*>(to + row * stride);
        // Inter blocks add their correction to the prediction already in the frame; intra blocks
        // overwrite whatever is there.
        if (!intra) {
            value16 = _mm_adds_epi16(_mm_unpacklo_epi8(_mm_loadl_epi64(d), zero), value16);
        }
        _mm_storel_epi64(d, _mm_packus_epi16(value16, value16));
    }
}

// The coefficient at zig-zag position n, dequantised, into the block. The signs and the
// step toward zero are taken without branches: they follow the data, not a pattern.
template <bool intra>
inline void put_coefficient(std::int32_t* block, const std::uint8_t* matrix, std::int32_t scale, int n,
                            int level)
{
    // For a non-intra level 3 with scale 8 and a matrix entry of 16: 3 * 2 + 1 = 7, then 7 * 8 *
    // 16 >> 4 = 56, and even results move one toward zero, giving 55. Level -3 gives -55 in the
    // same way.
    int at = mpeg_zig_zag[n];
    level *= 2;
    if constexpr (!intra) {
        level += (level >> 31) | 1;
    }
    level = (level * scale * matrix[at]) >> 4;
    level -= (~level & 1) * (level > 0 ? 1 : -1);
    // The clamp comes before the per-position factor, so the limits apply to the coefficient
    // itself and the product stays bounded for mpeg_idct.
    level = level > 2047 ? 2047 : (level < -2048 ? -2048 : level);
    block[at] = level * mpeg_premultiplier[at];
}

// The read position of a block's coefficients, held in registers while the block is read
// and given back to the buffer for any read through it.
struct BitCursor {
    // A copy of the buffer's pointer, valid only until the buffer loads more; the cursor must be
    // made anew after any read through the buffer.
    const std::uint8_t* bytes;
    std::uint64_t length;
    std::uint64_t bit_index;

    explicit BitCursor(const MpegBuffer& buffer)
        : bytes(buffer.bytes), length(buffer.length), bit_index(buffer.bit_index)
    {
    }
    // As mpeg_buffer_word_at.
    bool word_at(std::uint64_t& word) const
    {
        const std::uint64_t byte = bit_index >> 3;
        // A full eight bytes must be held, as the load below always reads that many. Near the end
        // of the data the caller takes the slower path.
        if (byte + 8 > length) {
            return false;
        }
        // The bytes may be unaligned, hence the copy, and are put in big-endian order so that the
        // next stream bit is the top bit. At bit 21 this loads from byte 2 and shifts by 5. At
        // least 57 bits are valid, more than the 16 + 22 of the longest code with escape data.
        std::memcpy(&word, bytes + byte, sizeof word);
        if constexpr (std::endian::native == std::endian::little) {
            word = __builtin_bswap64(word);
        }
        word <<= bit_index & 7;
        return true;
    }
};

enum class CoefficientCode : std::uint8_t { none, coefficient, end };

// Coefficient codes longer than eight bits all begin with six zero bits: their walk over
// the first sixteen bits, worked out once. bits 0 where no leaf is reached.
struct LongCoefficient {
    std::uint16_t value = 0;
    std::uint8_t bits = 0;
};
// The six leading zeros needn't be indexed, so the table has 2^10 = 1024 entries.
constexpr int long_coefficient_bits = 16;
constexpr int long_coefficient_zeros = 6;
using LongCoefficients = std::array<LongCoefficient, 1u << (long_coefficient_bits - long_coefficient_zeros)>;

const LongCoefficients& long_coefficients()
{
    static const LongCoefficients table = [] {
        LongCoefficients made{};
        const std::span<const MpegVlc> tree = mpeg_vlc_dct_coefficient();
        for (std::size_t i = 0; i < made.size(); ++i) {
            std::size_t state = 0;
            for (int bit = 0; bit < long_coefficient_bits; ++bit) {
                // A node's index is where its pair of children starts, and the next bit picks one
                // of them. As i is below 1024, the first six steps take the 0 branch; an index of
                // 0 or less marks a leaf.
                state = static_cast<std::size_t>(tree[state].index) +
                        ((i >> (long_coefficient_bits - 1 - bit)) & 1);
                if (tree[state].index <= 0) {
                    made[i] = {static_cast<std::uint16_t>(tree[state].value),
                               static_cast<std::uint8_t>(bit + 1)};
                    break;
                }
            }
        }
        return made;
    }();
    return table;
}

// A coefficient code with the bits after it (the end's second bit, the sign, an escape's
// run and level) from one load, as read_coefficient takes them; none when fewer than eight
// bytes are held or the code is none the tables know, the read position unmoved.
inline CoefficientCode read_held_coefficient(BitCursor& buffer, const MpegVlcLookup& coefficients,
                                             const LongCoefficients& long_codes, bool first, int& run,
                                             int& level)
{
    std::uint64_t word;
    if (!buffer.word_at(word)) {
        return CoefficientCode::none;
    }
    // The first eight bits settle every code of up to that length in one lookup; longer codes go
    // to the second table.
    const MpegVlcLookup::Step& step = coefficients.first[static_cast<std::size_t>(word >> 56)];
    std::uint16_t code = static_cast<std::uint16_t>(step.state_or_value);
    unsigned bits = step.bits;
    if (!step.leaf) {
        // A longer code must start with six zeros. This test also keeps the index below 1024.
        if ((word >> (64 - long_coefficient_zeros)) != 0) {
            return CoefficientCode::none;
        }
        const LongCoefficient& found =
            long_codes[static_cast<std::size_t>(word >> (64 - long_coefficient_bits))];
        if (found.bits == 0) {
            return CoefficientCode::none;
        }
        code = found.value;
        bits = found.bits;
    }
    std::uint64_t after = word << bits;
    if (code == mpeg_coefficient_escape) {
        // A 6-bit run, an 8-bit level, and for levels 0 and 128 a further 8 bits.
        run = static_cast<int>(after >> 58);
        after <<= 6;
        level = static_cast<int>(after >> 56);
        after <<= 8;
        std::uint64_t used = bits + 14u;
        if (level == 0) {
            level = static_cast<int>(after >> 56);
            used += 8;
        } else if (level == 128) {
            level = static_cast<int>(after >> 56) - 256;
            used += 8;
        } else if (level > 128) {
            level -= 256;
        }
        buffer.bit_index += used;
        return CoefficientCode::coefficient;
    }
    std::uint64_t used = bits + 1u;
    // The same code means two things. As the first coefficient of a block it is run 0, level 1,
    // with a sign bit after it; later on, a following 0 ends the block and a following 1 makes it
    // that coefficient, the sign coming next.
    if (code == mpeg_coefficient_end_or_one && !first) {
        if ((after >> 63) == 0) {
            buffer.bit_index += used;
            return CoefficientCode::end;
        }
        after <<= 1;
        ++used;
    }
    buffer.bit_index += used;
    // The run is in the high byte and the level in the low one: 0x0201 is a run of 2 and a level
    // of 1, or -1 if the sign bit is set.
    run = code >> 8;
    level = (after >> 63) != 0 ? -(code & 0xFF) : code & 0xFF;
    return CoefficientCode::coefficient;
}

// Any coefficient code through the buffer's reads.
CoefficientCode read_coefficient(MpegBuffer& buffer, const MpegVlcLookup& coefficients, bool first, int& run,
                                 int& level)
{
    std::uint16_t code = mpeg_buffer_read_vlc_uint(buffer, coefficients);
    // The order of the tests matters: the extra bit is read only when this code isn't the first,
    // otherwise the sign bit would be lost.
    if (code == mpeg_coefficient_end_or_one && !first && mpeg_buffer_read(buffer, 1) == 0) {
        return CoefficientCode::end;
    }
    if (code == mpeg_coefficient_escape) {
        run = static_cast<int>(mpeg_buffer_read(buffer, 6));
        level = static_cast<int>(mpeg_buffer_read(buffer, 8));
        if (level == 0) {
            level = static_cast<int>(mpeg_buffer_read(buffer, 8));
        } else if (level == 128) {
            level = static_cast<int>(mpeg_buffer_read(buffer, 8)) - 256;
        } else if (level > 128) {
            level -= 256;
        }
    } else {
        run = code >> 8;
        level = code & 0xFF;
        if (mpeg_buffer_read(buffer, 1)) {
            level = -level;
        }
    }
    return CoefficientCode::coefficient;
}

template <bool intra>
void decode_block(MpegVideo& video, int block)
{
    MpegBuffer& buffer = *video.buffer;
    const std::array<std::uint8_t, 64>& matrix =
        intra ? video.intra_quant_matrix : video.non_intra_quant_matrix;
    // The next zig-zag position to fill. Intra blocks set position 0 from the DC predictor and go
    // on from 1, so the first-coefficient rule, n == 0, applies to non-intra blocks only.
    int n = 0;
    if constexpr (intra) {
        int plane = block < 4 ? 0 : block - 3;
        int size = mpeg_buffer_read_vlc(buffer, block < 4 ? mpeg_vlc_dc_size_luma_lookup()
                                                          : mpeg_vlc_dc_size_chroma_lookup());
        if (size > 0) {
            std::int32_t d = static_cast<std::int32_t>(mpeg_buffer_read(buffer, size));
            // A clear top bit marks a negative difference: with size 3, the bits 101 are 5, and
            // 010 are 2 + 1 - 8 = -5.
            if ((d & (1 << (size - 1))) == 0) {
                d = d + 1 - (1 << size);
            }
            std::int32_t p = video.dc_predictor[plane] + d;
            video.dc_predictor[plane] = p > dc_limit ? dc_limit : (p < -dc_limit ? -dc_limit : p);
        }
        // The factor 256 is the fixed-point scale write_block removes. With the predictor bounded
        // by 65536, the product is at most 16777216 and fits 32 bits.
        video.block_data[0] = video.dc_predictor[plane] * 256;
        n = 1;
    }
    const MpegVlcLookup& coefficients = mpeg_vlc_dct_coefficient_lookup();
    const std::uint8_t* const matrix_at = matrix.data();
    const std::int32_t scale = video.quantizer_scale;
    std::int32_t* const data = video.block_data.data();
    const LongCoefficients& long_codes = long_coefficients();
    BitCursor cursor(buffer);
    for (;;) {
        int run;
        int level;
        CoefficientCode got = read_held_coefficient(cursor, coefficients, long_codes, n == 0, run, level);
        if (got == CoefficientCode::none) {
            // The cursor ran ahead of the buffer, which must get the position back before it reads
            // for itself.
            buffer.bit_index = cursor.bit_index;
            got = read_coefficient(buffer, coefficients, n == 0, run, level);
            // The read may have loaded more, moving the bytes.
            cursor = BitCursor(buffer);
        }
        if (got == CoefficientCode::end) {
            break;
        }
        // The run counts zero coefficients to step over, which stay as cleared. A position past 63
        // would index outside the zig-zag table and the block.
        n += run;
        if (n > 63) {
            // An abandoned block leaves the samples as predicted.
            buffer.bit_index = cursor.bit_index;
            video.block_data.fill(0);
            return;
        }
        put_coefficient<intra>(data, matrix_at, scale, n, level);
        ++n;
    }
    buffer.bit_index = cursor.bit_index;
    // n is 1 only if nothing but position 0 was filled, which is the condition for the flat
    // shortcut.
    write_block(video, block, n == 1);
}

void reset_dc(MpegVideo& video)
{
    video.dc_predictor.fill(dc_reset);
}

void decode_macroblock(MpegVideo& video)
{
    MpegBuffer& buffer = *video.buffer;
    int increment = 0;
    int code = mpeg_buffer_read_vlc(buffer, mpeg_vlc_macroblock_address_lookup());
    // Stuffing adds nothing and each escape adds 33: two escapes and then a 5 make an increment of
    // 71.
    while (code == mpeg_address_stuffing || code == mpeg_address_escape) {
        if (code == mpeg_address_escape) {
            increment += 33;
        }
        code = mpeg_buffer_read_vlc(buffer, mpeg_vlc_macroblock_address_lookup());
    }
    increment += code;

    // In a slice the first increment gives the starting column, not a run of skipped macroblocks,
    // so nothing is predicted for the gap. For slice 2 of a picture 22 macroblocks wide, 21 + 1 =
    // 22 is row 1, column 0.
    if (video.slice_begin) {
        video.slice_begin = false;
        video.macroblock_address += increment;
    } else {
        if (video.macroblock_address + increment >= video.mb_size) {
            return;
        }
        if (increment > 1) {
            // Skipped macroblocks repeat the prediction with the current vectors.
            reset_dc(video);
            if (video.picture_type == mpeg_picture_p) {
                video.motion_forward.h = 0;
                video.motion_forward.v = 0;
            }
        }
        // An increment of 3 predicts two skipped macroblocks and leaves the third to be decoded
        // below. In a B picture they reuse the vectors and directions of the macroblock before.
        while (increment > 1) {
            ++video.macroblock_address;
            video.mb_row = video.macroblock_address / video.mb_width;
            video.mb_col = video.macroblock_address % video.mb_width;
            predict_macroblock(video);
            --increment;
        }
        ++video.macroblock_address;
    }
    // The first increment of a slice hasn't been checked yet, and the address decides where
    // samples are written.
    if (video.macroblock_address < 0 || video.macroblock_address >= video.mb_size) {
        return;
    }
    video.mb_row = video.macroblock_address / video.mb_width;
    video.mb_col = video.macroblock_address % video.mb_width;

    video.macroblock_type = mpeg_buffer_read_vlc(buffer, mpeg_vlc_macroblock_type(video.picture_type));
    video.macroblock_intra = video.macroblock_type & mpeg_macroblock_intra;
    if (video.macroblock_type & mpeg_macroblock_quant) {
        // The new scale stays in force for the following macroblocks, until another one or the
        // next slice replaces it.
        video.quantizer_scale = static_cast<std::int32_t>(mpeg_buffer_read(buffer, 5));
    }
    // Intra macroblocks carry all six blocks. In others the pattern says which are coded, bit 0x20
    // for block 0 down to 0x01 for block 5; the rest keep their plain prediction.
    int pattern = 0x3F;
    if (video.macroblock_intra) {
        video.motion_forward.h = video.motion_forward.v = 0;
        video.motion_backward.h = video.motion_backward.v = 0;
    } else {
        // DC predictors continue only across neighbouring intra macroblocks. The directions are
        // set before the vectors are read and used, and the prediction is written before any
        // block, because decode_block adds to it.
        reset_dc(video);
        video.motion_forward.is_set = video.macroblock_type & mpeg_macroblock_forward;
        video.motion_backward.is_set = video.macroblock_type & mpeg_macroblock_backward;
        decode_motion_vectors(video);
        predict_macroblock(video);
        pattern = (video.macroblock_type & mpeg_macroblock_pattern)
                      ? mpeg_buffer_read_vlc(buffer, mpeg_vlc_coded_block_pattern_lookup())
                      : 0;
    }
    for (int block = 0, mask = 0x20; block < 6; ++block, mask >>= 1) {
        if (pattern & mask) {
            if (video.macroblock_intra) {
                decode_block<true>(video, block);
            } else {
                decode_block<false>(video, block);
            }
        }
    }
}

void decode_slice(MpegVideo& video, int slice)
{
    MpegBuffer& buffer = *video.buffer;
    // The predictors, vectors and scale are set anew for each slice, so damage in one slice
    // doesn't carry over through them. The address starts one before the row, because the first
    // increment is at least 1 for the first column.
    video.slice_begin = true;
    video.macroblock_address = (slice - 1) * video.mb_width - 1;
    video.motion_forward.h = video.motion_forward.v = 0;
    video.motion_backward.h = video.motion_backward.v = 0;
    reset_dc(video);
    video.quantizer_scale = static_cast<std::int32_t>(mpeg_buffer_read(buffer, 5));
    // Each 1 bit announces an extra byte, which is skipped; a 0 bit ends the list.
    while (mpeg_buffer_read(buffer, 1)) {
        mpeg_buffer_skip(buffer, 8);
    }
    // A start code begins with 23 zero bits, so seeing them means the slice is over. The address
    // test stops at the picture's last macroblock even without that.
    while (video.macroblock_address < video.mb_size - 1 && mpeg_buffer_peek_non_zero(buffer, 23)) {
        decode_macroblock(video);
    }
}

// False when the picture is not one that is decoded (another type, a zero f_code).
bool decode_picture(MpegVideo& video)
{
    MpegBuffer& buffer = *video.buffer;
    // The 10 bits are the picture's display number. It isn't needed, as mpeg_video_decode gets the
    // display order from the picture types.
    mpeg_buffer_skip(buffer, 10);
    video.picture_type = static_cast<std::int32_t>(mpeg_buffer_read(buffer, 3));
    mpeg_buffer_skip(buffer, 16);
    if (video.picture_type < mpeg_picture_i || video.picture_type > mpeg_picture_b) {
        return false;
    }
    if (video.picture_type == mpeg_picture_p || video.picture_type == mpeg_picture_b) {
        video.motion_forward.full_px = static_cast<std::int32_t>(mpeg_buffer_read(buffer, 1));
        int f_code = static_cast<int>(mpeg_buffer_read(buffer, 3));
        // Refusing the picture here, before the frames change roles, leaves both references
        // intact. Codes 1 to 7 give an r_size of 0 to 6.
        if (f_code == 0) {
            return false;
        }
        video.motion_forward.r_size = f_code - 1;
    }
    if (video.picture_type == mpeg_picture_b) {
        video.motion_backward.full_px = static_cast<std::int32_t>(mpeg_buffer_read(buffer, 1));
        int f_code = static_cast<int>(mpeg_buffer_read(buffer, 3));
        if (f_code == 0) {
            return false;
        }
        video.motion_backward.r_size = f_code - 1;
    }
    bool reference = video.picture_type != mpeg_picture_b;
    MpegFrame spare = video.frame_forward;
    if (reference) {
        video.frame_forward = video.frame_backward;
    }
    for (;;) {
        video.start_code = mpeg_buffer_next_start_code(buffer);
        if (video.start_code == start_user_data || video.start_code == start_extension) {
            continue;
        }
        if (video.start_code < start_slice_first || video.start_code > start_slice_last) {
            break;
        }
        decode_slice(video, video.start_code);
        // Stopping after the last macroblock leaves a slice code in start_code, so
        // mpeg_video_decode searches for the next picture. Stopping on another code keeps that
        // code, and a picture start is then used without a search.
        if (video.macroblock_address >= video.mb_size - 1) {
            break;
        }
    }
    if (reference) {
        video.frame_backward = video.frame_current;
        video.frame_current = spare;
    }
    return true;
}

} // namespace

std::unique_ptr<MpegVideo> mpeg_video_create(MpegBuffer& buffer)
{
    return mpeg_video_make(buffer, nullptr);
}

std::unique_ptr<MpegVideo> mpeg_video_create(std::unique_ptr<MpegBuffer> buffer)
{
    if (!buffer) {
        return nullptr;
    }
    // The reference is taken before the pointer is moved; the buffer itself doesn't move, so it
    // stays valid.
    MpegBuffer& held = *buffer;
    return mpeg_video_make(held, std::move(buffer));
}

void mpeg_video_destroy(std::unique_ptr<MpegVideo> video)
{
    video.reset();
}

bool mpeg_video_has_header(MpegVideo& video)
{
    if (video.has_sequence_header) {
        return true;
    }
    // start_code already names a sequence header if an earlier call found one but held too few
    // bits; searching again would go past it.
    if (video.start_code != start_sequence) {
        video.start_code = mpeg_buffer_find_start_code(*video.buffer, start_sequence);
        if (video.start_code == -1) {
            return false;
        }
    }
    return decode_sequence_header(video);
}

double mpeg_video_frame_rate(MpegVideo& video)
{
    return mpeg_video_has_header(video) ? video.frame_rate : 0.0;
}

double mpeg_video_pixel_aspect(MpegVideo& video)
{
    return mpeg_video_has_header(video) ? video.pixel_aspect_ratio : 0.0;
}

int mpeg_video_width(MpegVideo& video)
{
    return mpeg_video_has_header(video) ? video.width : 0;
}

int mpeg_video_height(MpegVideo& video)
{
    return mpeg_video_has_header(video) ? video.height : 0;
}

const MpegFrame* mpeg_video_decode(MpegVideo& video)
{
    if (!mpeg_video_has_header(video)) {
        return nullptr;
    }
    MpegBuffer& buffer = *video.buffer;
    MpegFrame* frame = nullptr;
    while (frame == nullptr) {
        if (video.start_code != start_picture) {
            video.start_code = mpeg_buffer_find_start_code(buffer, start_picture);
            if (video.start_code == -1) {
                // At the end one reference picture is still held back. It is handed out once;
                // clearing the flag makes the next call return null.
                if (video.has_reference_frame && !video.assume_no_b_frames && mpeg_buffer_has_ended(buffer)) {
                    video.has_reference_frame = false;
                    frame = &video.frame_backward;
                    break;
                }
                return nullptr;
            }
        }
        // The whole picture must be held: it ends where the next one starts, or at the end.
        if (mpeg_buffer_has_start_code(buffer, start_picture) == -1 && !mpeg_buffer_has_ended(buffer)) {
            return nullptr;
        }
        mpeg_buffer_discard_read(buffer);
        if (!decode_picture(video)) {
            video.start_code = -1;
            continue;
        }
        // A reference picture is shown only when the next one has been decoded. Pictures arriving
        // as I0 P3 B1 B2 P6 give nothing for I0, then I0 on P3, B1, B2, and P3 on P6. Without that
        // delay, a reference picture is handed out as soon as it is decoded.
        if (video.assume_no_b_frames) {
            frame = &video.frame_backward;
        } else if (video.picture_type == mpeg_picture_b) {
            frame = &video.frame_current;
        } else if (video.has_reference_frame) {
            frame = &video.frame_forward;
        } else {
            video.has_reference_frame = true;
        }
    }
    // Times are counted, not read from the stream: at 25 frames a second, the frame after three
    // others gets 3 / 25 = 0.12. With no frame rate the next time is infinite, so
    // mpeg_player_decode, which compares times, takes no further frame.
    frame->time = video.time;
    ++video.frames_decoded;
    video.time = video.frame_rate > 0.0 ? video.frames_decoded / video.frame_rate
                                        : std::numeric_limits<double>::infinity();
    return frame;
}

void mpeg_video_rewind(MpegVideo& video)
{
    mpeg_buffer_rewind(*video.buffer);
    video.time = 0.0;
    video.frames_decoded = 0;
    // A held-back picture from the old position must not be shown after the jump. The sequence
    // header is kept, so sizes, matrices and frame memory remain usable.
    video.has_reference_frame = false;
    video.start_code = -1;
}

void mpeg_video_set_time(MpegVideo& video, double time)
{
    video.time = time;
    // A millionth of a frame keeps a whole count whole: 0.48 s at 25 fps is 12 frames even
    // when the product comes out just below 12.
    double frames = video.frame_rate * time + 1e-6;
    // A time a frame count can't hold (or no frame rate) counts as no frames.
    video.frames_decoded = frames >= 0.0 && frames < 2147483647.0 ? static_cast<std::int32_t>(frames) : 0;
}

double mpeg_video_time(const MpegVideo& video)
{
    return video.time;
}

bool mpeg_video_has_ended(const MpegVideo& video)
{
    return mpeg_buffer_has_ended(*video.buffer);
}

void mpeg_video_set_no_delay(MpegVideo& video, bool no_delay)
{
    video.assume_no_b_frames = no_delay;
}
