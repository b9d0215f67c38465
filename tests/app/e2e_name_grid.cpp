#include "e2e_name_grid.h"

#include "support/test_support.h"

namespace e2e {

namespace {

// The UTF-8 form of a code point below U+10000.
std::string name_grid_utf8(char32_t code)
{
    std::string out;
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
    return out;
}

} // namespace

void e2e_add_name_grid(const std::filesystem::path& data)
{
    std::string values;
    for (char32_t c = 0xFF10; c <= 0xFF19; ++c)
        values += " \"" + name_grid_utf8(c) + "\"";
    for (char32_t c = 0xFF21; c <= 0xFF3A; ++c)
        values += " \"" + name_grid_utf8(c) + "\"";
    qt_test::write_file(data / "ui" / "layouts" / "name_entry.sexp",
                        ";; made-up name entry layout\n"
                        "(table name_entry_grid (va 0x0) (layout string) (count 36) (values" +
                            values + "))\n");
    const std::string manifest = qt_test::read_file(data / "manifest.sexp");
    qt_test::write_file(data / "manifest.sexp",
                        manifest + "(ui-layouts (screen name_entry) (file \"ui/layouts/name_entry.sexp\") "
                                   "(tables 1))\n");
}

std::string e2e_typing_script(const std::filesystem::path& root, const std::string& keys,
                              const std::string& then)
{
    return "root='" + root.string() +
           "'\n"
           "out=\"$root/stdout.txt\"\n"
           "for i in $(seq 1200); do grep -q '^state 0x16 ' \"$out\" 2>/dev/null && break; sleep 0.1; done\n"
           "pid=''\n"
           "for p in $(pgrep -x quarrytide); do\n"
           "  tr '\\0' ' ' < /proc/$p/cmdline | grep -qF -- \"--data $root/data \" && pid=$p\n"
           "done\n"
           "[ -n \"$pid\" ] || { echo 'no program'; exit 3; }\n"
           // A run that never names anything would not end by itself.
           "grep -q '^state 0x16 ' \"$out\" || { echo 'no name entry state'; kill -TERM \"$pid\"; exit 2; }\n"
           "window=$(timeout 60 xdotool search --sync --onlyvisible --pid \"$pid\" | head -n1)\n"
           "[ -n \"$window\" ] || { echo 'no game window'; kill -TERM \"$pid\"; exit 4; }\n"
           "xdotool windowfocus --sync \"$window\"\n"
           // The screen fades in for half a second before it takes letters.
           "sleep 3\n" +
           keys + then + "kill -TERM \"$pid\"\n";
}

} // namespace e2e
