#include "e2e_name_grid.h"

#include "e2e_run.h"

namespace e2e {

std::string e2e_typing_script(const PrivateDisplay& display, const std::filesystem::path& root,
                              const std::string& keys, const std::string& then)
{
    return display.shell_line() + "root='" + root.string() +
           "'\n"
           "out=\"$root/stdout.txt\"\n"
           "for i in $(seq 1200); do grep -q '^state 0x16 ' \"$out\" 2>/dev/null && break; sleep 0.1; "
           "done\n" +
           e2e_program_pid_lines(root) +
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
