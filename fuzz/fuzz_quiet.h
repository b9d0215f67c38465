#pragma once

// Keeps a reader's warning lines off the fuzz log: standard output and error go to
// /dev/null for the object's life, and libFuzzer's own lines come back after it.

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <string>

namespace qt_fuzz {

class QuietOutput {
public:
    QuietOutput()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        saved_out_ = ::dup(1);
        saved_err_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietOutput()
    {
        std::fflush(stdout);
        std::fflush(stderr);
        if (saved_out_ >= 0) {
            ::dup2(saved_out_, 1);
            ::close(saved_out_);
        }
        if (saved_err_ >= 0) {
            ::dup2(saved_err_, 2);
            ::close(saved_err_);
        }
    }
    QuietOutput(const QuietOutput&) = delete;
    QuietOutput& operator=(const QuietOutput&) = delete;

private:
    int saved_out_ = -1;
    int saved_err_ = -1;
};

// Whether every parenthesis outside a quoted string closes one opened before it, and all close.
inline bool parens_balanced(const std::string& text)
{
    long depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == ';') {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth < 0) {
            return false;
        }
    }
    return depth == 0 && !quoted;
}

} // namespace qt_fuzz
