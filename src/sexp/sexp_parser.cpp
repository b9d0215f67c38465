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

// One open list on the parse stack.
struct OpenList {
    std::uint32_t node;
    std::uint32_t open_pos; // byte position of its '('
    std::uint32_t overflow; // its entry in count_overflow, or kNoNode
};

// Links node idx as the last child of the open list.
inline void link_child(ParseStorage& st, OpenList& parent, std::uint32_t idx)
{
    SexpNode& p = st.nodes[parent.node];
    if (p.first_child == kNoNode) {
        p.first_child = idx;
    } else {
        st.nodes[p.text_offset].next_sibling = idx;
    }
    p.text_offset = idx;
    if (p.child_count < kSexpCountMarker) {
        ++p.child_count;
    } else if (parent.overflow == kNoNode) {
        parent.overflow = static_cast<std::uint32_t>(st.count_overflow.size());
        st.count_overflow.push_back({parent.node, 65536u});
    } else {
        ++st.count_overflow[parent.overflow].count;
    }
}

inline SexpNode make_node(std::uint32_t offset, std::uint32_t length, std::uint8_t kind, std::uint8_t storage)
{
    SexpNode n;
    n.text_offset = offset;
    n.text_length = length;
    n.first_child = kNoNode;
    n.next_sibling = kNoNode;
    n.child_count = 0;
    n.kind = kind;
    n.storage = storage;
    return n;
}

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

    const char* const base = st.text.data();
    const char* const end = base + n;
    const char* p = base;
    std::vector<OpenList> stack;
    stack.reserve(32);

    for (;;) {
        // Whitespace and comments.
        while (p < end) {
            const unsigned char c = static_cast<unsigned char>(*p);
            if (sexp_is_space(c)) {
                ++p;
            } else if (c == ';' || c == '#') {
                const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
                p = lf ? static_cast<const char*>(lf) : end;
            } else {
                break;
            }
        }
        if (p == end) {
            if (!stack.empty()) {
                add_error(doc, kSexpErrMissingClose, stack.back().open_pos);
                return doc;
            }
            doc.ok = true;
            return doc;
        }

        const char c = *p;
        if (c == ')') {
            if (stack.empty()) {
                add_error(doc, kSexpErrUnexpectedClose, static_cast<std::size_t>(p - base));
                return doc;
            }
            const std::uint32_t done = stack.back().node;
            stack.pop_back();
            ++p;
            if (stack.empty())
                doc.top_level.push_back(done);
            continue;
        }

        const std::uint32_t idx = static_cast<std::uint32_t>(st.nodes.size());
        const std::uint32_t pos = static_cast<std::uint32_t>(p - base);

        if (c == '(') {
            if (stack.size() >= kSexpMaxDepth) {
                add_error(doc, kSexpErrTooDeep, pos);
                return doc;
            }
            st.nodes.push_back(make_node(kNoNode, 0, kSexpList, kSexpInText));
            if (!stack.empty())
                link_child(st, stack.back(), idx);
            stack.push_back({idx, pos, kNoNode});
            ++p;
            continue;
        }

        if (c == '"') {
            const char* q = p + 1;
            const char* s = scan_string_special(q, end);
            if (s < end && *s == '"') {
                st.nodes.push_back(make_node(static_cast<std::uint32_t>(q - base),
                                             static_cast<std::uint32_t>(s - q), kSexpString, kSexpInText));
                p = s + 1;
            } else {
                // Built in the side buffer.
                std::vector<char>& out = st.unescaped;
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
                    add_error(doc, kSexpErrUnterminatedString, pos);
                    return doc;
                }
                st.nodes.push_back(make_node(static_cast<std::uint32_t>(start),
                                             static_cast<std::uint32_t>(out.size() - start), kSexpString,
                                             kSexpInUnescaped));
                ++st.unescaped_count;
                p = s + 1;
            }
        } else {
            const char* s = scan_atom_end(p, end);
            st.nodes.push_back(make_node(pos, static_cast<std::uint32_t>(s - p), kSexpAtom, kSexpInText));
            p = s;
        }
        if (stack.empty()) {
            doc.top_level.push_back(idx);
        } else {
            link_child(st, stack.back(), idx);
        }
    }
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
