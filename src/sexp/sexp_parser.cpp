#include "sexp/sexp_parser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "sexp/sexp_scan.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace bsexp {

namespace detail {

std::size_t sexp_node_estimate(std::string_view text)
{
    const std::size_t n = text.size();
    if (n <= 65535)
        return n / 4;

    // Sample the first 4,096 bytes: count the tokens that create nodes.
    constexpr std::size_t kSample = 4096;
    const char* p = text.data();
    const char* const sample_end = p + kSample;
    const char* const end = text.data() + n;
    std::size_t tokens = 0;
    while (p < sample_end) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (sexp_is_space(c) || c == ')') {
            ++p;
        } else if (c == ';' || c == '#') {
            const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(sample_end - p));
            p = lf ? static_cast<const char*>(lf) : sample_end;
        } else if (c == '(') {
            ++tokens;
            ++p;
        } else if (c == '"') {
            ++tokens;
            ++p;
            while (p < sample_end && *p != '"')
                p += (*p == '\\') ? 2 : 1;
            if (p >= sample_end)
                break; // runs past the sample: the sample ends
            ++p;
        } else {
            ++tokens;
            p = scan_atom_end(p, end);
            if (p > sample_end)
                break;
        }
    }
    if (tokens == 0)
        return 64;
    std::size_t estimate =
        static_cast<std::size_t>(static_cast<double>(tokens) * static_cast<double>(n) / 4096.0 * 1.02) + 16;
    estimate = std::max<std::size_t>(estimate, 64);
    return (n / 4 >= 2 * estimate) ? estimate : n / 4;
}

namespace {

// Asks the kernel to back the 2 MiB-aligned interior of a large buffer with huge
// pages, which roughly halves the page-fault cost of filling a large node array or
// text copy. Only advice: nothing changes when transparent huge pages are off.
void advise_huge_pages(const void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    if (bytes < 2 * kHuge)
        return;
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kHuge - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Line and column (1-based, bytes) of byte position pos.
void add_error(SexpDocument& doc, std::string_view message, std::size_t pos)
{
    const std::string& text = doc.storage->text;
    if (pos > text.size())
        pos = text.size();
    const char* base = text.data();
    const std::size_t lines = static_cast<std::size_t>(std::count(base, base + pos, '\n'));
    const void* last_lf = pos > 0 ? ::memrchr(base, '\n', pos) : nullptr;
    const std::size_t line_start =
        last_lf ? static_cast<std::size_t>(static_cast<const char*>(last_lf) - base) + 1 : 0;
    constexpr std::size_t kMax = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    SexpError err;
    err.code = 1;
    err.message = std::string(message);
    err.line = static_cast<std::int32_t>(std::min(kMax, lines + 1));
    err.column = static_cast<std::int32_t>(std::min(kMax, pos - line_start + 1));
    doc.errors.push_back(std::move(err));
}

// One open list on the parse stack. Its node's links and count are written when it
// closes (or when the parse stops), not at every child.
struct OpenList {
    std::uint32_t node;
    std::uint32_t open_pos; // byte position of its '('
    std::uint32_t overflow; // its entry in count_overflow, or kNoNode
    std::uint32_t last;     // its last child so far, or kNoNode
    std::uint32_t count;    // its children so far
};

// Byte classes of the parse loop.
// A zero byte is kByteZero: the text's terminating zero (std::string keeps one after the
// last byte) ends the whitespace loop without a bounds test a byte; any other zero
// byte starts an atom.
enum : std::uint8_t { kByteAtom, kByteSpace, kByteOpen, kByteClose, kByteQuote, kByteComment, kByteZero };

struct ByteClassTable {
    std::uint8_t cls[256] = {};
    constexpr ByteClassTable()
    {
        for (int c = 9; c <= 13; ++c)
            cls[c] = kByteSpace;
        cls[32] = kByteSpace;
        cls[static_cast<unsigned char>('(')] = kByteOpen;
        cls[static_cast<unsigned char>(')')] = kByteClose;
        cls[static_cast<unsigned char>('"')] = kByteQuote;
        cls[static_cast<unsigned char>(';')] = kByteComment;
        cls[static_cast<unsigned char>('#')] = kByteComment;
        cls[0] = kByteZero;
    }
};
inline constexpr ByteClassTable kByteClass{};

// The parse, writing nodes through a raw pointer into the node array; the caller
// trims the array to the nodes made.
class Parser {
public:
    Parser(SexpDocument& doc, ParseStorage& st) : doc_(doc), st_(st) {}

    std::uint32_t nodes_made() const { return used_; }

    void run()
    {
        st_.nodes.resize(st_.nodes.capacity());
        nodes_ = st_.nodes.data();
        room_ = st_.nodes.size();
        stack_.reserve(32);

        const char* const base = st_.text.data();
        const char* const end = base + st_.text.size();
        const char* p = base;
        for (;;) {
            // Whitespace and comments.
            std::uint8_t cls;
            for (;;) {
                cls = kByteClass.cls[static_cast<unsigned char>(*p)];
                if (cls == kByteSpace) {
                    ++p;
                } else if (cls == kByteComment) {
                    const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
                    p = lf ? static_cast<const char*>(lf) : end;
                } else if (cls == kByteZero) {
                    if (p == end) {
                        if (!stack_.empty()) {
                            fail(kSexpErrMissingClose, stack_.back().open_pos);
                            return;
                        }
                        doc_.ok = true;
                        return;
                    }
                    cls = kByteAtom;
                    break;
                } else {
                    break;
                }
            }

            const std::uint32_t pos = static_cast<std::uint32_t>(p - base);
            if (cls == kByteClose) {
                if (stack_.empty()) {
                    fail(kSexpErrUnexpectedClose, pos);
                    return;
                }
                // Read field by field where link_child wrote them (no wide copy).
                const std::uint32_t done = stack_.back().node;
                store_list(stack_.back());
                stack_.pop_back();
                ++p;
                if (stack_.empty())
                    doc_.top_level.push_back(done);
                continue;
            }

            const std::uint32_t idx = used_;
            if (cls == kByteOpen) {
                if (stack_.size() >= kSexpMaxDepth) {
                    fail(kSexpErrTooDeep, pos);
                    return;
                }
                add_node(kNoNode, 0, kSexpList, kSexpInText);
                if (!stack_.empty())
                    link_child(idx);
                stack_.push_back({idx, pos, kNoNode, kNoNode, 0});
                ++p;
                continue;
            }

            if (cls == kByteQuote) {
                const char* q = p + 1;
                const char* s = scan_string_special(q, end);
                if (s < end && *s == '"') {
                    add_node(static_cast<std::uint32_t>(q - base), static_cast<std::uint32_t>(s - q),
                             kSexpString, kSexpInText);
                    p = s + 1;
                } else {
                    p = escaped_string(q, s, end, pos);
                    if (p == nullptr)
                        return;
                }
            } else {
                const char* s = scan_atom_end(p, end);
                add_node(pos, static_cast<std::uint32_t>(s - p), kSexpAtom, kSexpInText);
                p = s;
            }
            if (stack_.empty()) {
                doc_.top_level.push_back(idx);
            } else {
                link_child(idx);
            }
        }
    }

private:
    [[gnu::always_inline]] void add_node(std::uint32_t offset, std::uint32_t length, std::uint8_t kind,
                                         std::uint8_t storage)
    {
        if (used_ == room_)
            grow();
        SexpNode& n = nodes_[used_++];
        n.text_offset = offset;
        n.text_length = length;
        n.first_child = kNoNode;
        n.next_sibling = kNoNode;
        n.child_count = 0;
        n.kind = kind;
        n.storage = storage;
    }

    // Doubles the array as push_back would, copying the nodes made in one block.
    void grow()
    {
        std::vector<SexpNode, SexpNodeAllocator<SexpNode>> bigger;
        bigger.reserve(std::max<std::size_t>(2 * room_, 1));
        bigger.resize(bigger.capacity());
        if (used_ > 0)
            std::memcpy(static_cast<void*>(bigger.data()), nodes_, std::size_t{used_} * sizeof(SexpNode));
        st_.nodes.swap(bigger);
        nodes_ = st_.nodes.data();
        room_ = st_.nodes.size();
    }

    // Links node idx as the last child of the innermost open list.
    [[gnu::always_inline]] void link_child(std::uint32_t idx)
    {
        OpenList& parent = stack_.back();
        if (parent.last != kNoNode)
            nodes_[parent.last].next_sibling = idx;
        parent.last = idx;
        if (++parent.count == 65536u) {
            parent.overflow = static_cast<std::uint32_t>(st_.count_overflow.size());
            st_.count_overflow.push_back({parent.node, 65536u});
        }
    }

    // A list's first child is the node made right after it.
    [[gnu::always_inline]] void store_list(const OpenList& list)
    {
        SexpNode& n = nodes_[list.node];
        n.text_offset = list.last;
        n.first_child = list.count == 0 ? kNoNode : list.node + 1;
        n.child_count =
            list.count < kSexpCountMarker ? static_cast<std::uint16_t>(list.count) : kSexpCountMarker;
        if (list.overflow != kNoNode)
            st_.count_overflow[list.overflow].count = list.count;
    }

    // The lists still open keep the children they had.
    void fail(std::string_view message, std::size_t pos)
    {
        for (const OpenList& list : stack_)
            store_list(list);
        add_error(doc_, message, pos);
    }

    // A string with an escape or a raw line break, from q (after the quote) with s its
    // first special byte, built in the side buffer. The byte after its closing quote,
    // or nullptr when it is not closed (the parse then failed).
    const char* escaped_string(const char* q, const char* s, const char* end, std::uint32_t pos)
    {
        std::vector<char>& out = st_.unescaped;
        const std::size_t n = st_.text.size();
        const std::size_t start = out.size();
        if (out.capacity() == 0)
            out.reserve(std::max<std::size_t>(32, n - n / 4));
        bool closed = false;
        for (;;) {
            out.insert(out.end(), q, s);
            if (s == end)
                break;
            const char b = *s;
            if (b == '"') {
                closed = true;
                break;
            }
            if (b == '\\' && s + 1 < end) {
                out.push_back(sexp_escape_byte(s[1]));
                q = s + 2;
            } else {
                out.push_back(b); // CR, LF, or a backslash that is the last byte
                q = s + 1;
            }
            s = scan_string_special(q, end);
        }
        if (!closed) {
            out.resize(start);
            fail(kSexpErrUnterminatedString, pos);
            return nullptr;
        }
        add_node(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(out.size() - start),
                 kSexpString, kSexpInUnescaped);
        ++st_.unescaped_count;
        return s + 1;
    }

    SexpDocument& doc_;
    ParseStorage& st_;
    SexpNode* nodes_ = nullptr;
    std::size_t room_ = 0;
    std::uint32_t used_ = 0;
    std::vector<OpenList> stack_;
};

} // namespace

SexpDocument sexp_parse_limited(std::string text, std::uint64_t max_text_bytes)
{
    SexpDocument doc;
    doc.ok = false;
    doc.storage = std::make_shared<ParseStorage>();
    ParseStorage& st = *doc.storage;
    st.text = std::move(text);

    const std::size_t n = st.text.size();
    if (static_cast<std::uint64_t>(n) >= max_text_bytes) {
        add_error(doc, kSexpErrTooLong, 0);
        return doc;
    }
    st.nodes.reserve(sexp_node_estimate(st.text));
    advise_huge_pages(st.nodes.data(), st.nodes.capacity() * sizeof(SexpNode));

    Parser parser(doc, st);
    parser.run();
    st.nodes.resize(parser.nodes_made());
    return doc;
}

} // namespace detail

SexpDocument sexp_parse(std::string text)
{
    return detail::sexp_parse_limited(std::move(text), kSexpMaxTextBytes);
}

SexpDocument sexp_parse_text(std::string_view text)
{
    std::string copy;
    copy.reserve(text.size());
    detail::advise_huge_pages(copy.data(), copy.capacity());
    copy.assign(text.data(), text.size());
    return detail::sexp_parse_limited(std::move(copy), kSexpMaxTextBytes);
}

} // namespace bsexp
