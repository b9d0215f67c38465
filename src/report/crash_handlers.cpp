/*
 * Writes a text report and the recorded fight to disk when the process dies by a fatal signal or
 * an uncaught exception. Installation prepares the paths, the fight writer and the signal stack in
 * static storage, because the handler can't count on the heap or on locks. The terminate handler
 * keeps the exception's message and aborts, which leads into the same signal handler. The first
 * thread to arrive writes both files and then dies by its signal, while later ones wait. A
 * separate SIGUSR2 handler records the stack of the thread it interrupts.
 */
#include "report/crash_handlers.h"

#include <cstdlib>
#include <cstring>
#include <exception>

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include "report/crash_context.h"
#include "report/report_host.h"

namespace {

constexpr std::size_t kMainSignalStackBytes = 262144;
constexpr std::size_t kThreadSignalStackBytes = 131072;
constexpr int kWarmFrames = 4;
constexpr int kOtherFaultWaits = 100;
constexpr long kOtherFaultWaitNs = 100000000;
constexpr mode_t kCrashFileMode = 0600;

using RawFightWriter = void (*)(void* context,
                                void (*sink)(void* context, const void* data, std::size_t size));

// Everything the handler prints exists before any signal arrives.
char crash_text_path[kCrashPathMax + 1];
char crash_fight_path[kCrashPathMax + 1];
char crash_log_path[kCrashPathMax + 1];
char terminate_message[kTerminateMessageMax + 1];
alignas(16) char main_signal_stack[kMainSignalStackBytes];
pthread_t main_thread_handle;
std::atomic<bool> main_thread_known{false};
std::atomic<unsigned char> crash_in_progress{0};
// Once set, a fatal signal ends the process without touching the files.
std::atomic<bool> crash_files_off{false};
// Set once before the handlers go in and never changed, so the handler reads it unlocked.
RawFightWriter fight_writer = nullptr;
StackCaptureSlot capture_slot;

// The fight record comes in many small pieces (a hash checkpoint is 12 bytes): gathered
// here, a ten-minute fight takes a few writes instead of hundreds. Only the one thread that
// writes the crash files touches it.
constexpr std::size_t kFightOutBytes = 65536;
// Kept static because its 65536 bytes would take half of a thread's 131072-byte signal stack.
struct FightOut {
    int fd = -1;
    std::size_t used = 0;
    char bytes[kFightOutBytes];
};
FightOut fight_out;

thread_local void* thread_signal_stack = nullptr;
// Per thread, so the handler can tell a second fault of the writer from a fault elsewhere.
thread_local volatile sig_atomic_t writing_crash_file = 0;

// Its destructor runs at thread exit and gives the signal stack back.
struct SignalStackRelease {
    ~SignalStackRelease() { release_signal_stack(); }
};
thread_local SignalStackRelease signal_stack_release;

// Cuts a path longer than kCrashPathMax; the buffer needs one byte more for the terminator.
void copy_path(char* buffer, const std::string& text)
{
    const std::size_t n = text.size() < kCrashPathMax ? text.size() : kCrashPathMax;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// One piece: stops at the end or at the first write that fails or writes nothing.
void write_piece(int fd, const void* data, std::size_t size)
{
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n <= 0)
            return;
        at += n;
        size -= std::size_t(n);
    }
}

void flush_fight_out()
{
    write_all_fd(&fight_out.fd, fight_out.bytes, fight_out.used);
    fight_out.used = 0;
}

// The fight record's sink on the crash path: write_all_fd's bytes, gathered.
void write_fight_out(void* context, const void* data, std::size_t size)
{
    (void)context;
    // Flushing first keeps the pieces in order, also when the new one is then written directly
    // because it would fill the buffer alone.
    if (fight_out.used + size > kFightOutBytes)
        flush_fight_out();
    if (size >= kFightOutBytes) {
        write_all_fd(&fight_out.fd, data, size);
        return;
    }
    std::memcpy(fight_out.bytes + fight_out.used, data, size);
    fight_out.used += size;
}

void write_text(int fd, const char* text)
{
    write_piece(fd, text, std::strlen(text));
}

// Returns literals only, so naming the signal needs no allocation or formatting inside the
// handler.
const char* signal_text(int signal_number)
{
    switch (signal_number) {
    case SIGSEGV:
        return "SIGSEGV (bad memory access)";
    case SIGBUS:
        return "SIGBUS (bad memory access)";
    case SIGFPE:
        return "SIGFPE (arithmetic error)";
    case SIGILL:
        return "SIGILL (illegal instruction)";
    case SIGABRT:
        return "SIGABRT (aborted)";
    case SIGTRAP:
        return "SIGTRAP (trap)";
    default:
        return "signal";
    }
}

const char* last_path_component(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

// Restores the default action so that the parent sees a death by the original signal. Inside that
// signal's own handler the raised signal is blocked and stays pending, so this returns, and the
// process ends when the handler does. Callers must therefore return right after it.
void die_by_signal(int signal_number)
{
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void keep_terminate_message(const char* message)
{
    const std::size_t n = std::strlen(message);
    const std::size_t kept = n < kTerminateMessageMax ? n : kTerminateMessageMax;
    std::memcpy(terminate_message, message, kept);
    terminate_message[kept] = '\0';
}

// Reads the x86-64 instruction pointer saved at the interruption; 0 means that no context was
// given.
std::uintptr_t interrupted_pc(void* context)
{
    if (context == nullptr)
        return 0;
    return std::uintptr_t(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
}

} // namespace

// Digits are gathered from the lowest up and then reversed: 31 gives 'f', '1' and so "0x1f", with
// 4 returned. The do loop makes 0 come out as "0x0". The longest text is 18 characters, so the
// buffer needs 19 bytes with the terminator.
std::size_t format_hex(char* buffer, std::uint64_t value)
{
    static const char digits[] = "0123456789abcdef";
    char reversed[16];
    std::size_t count = 0;
    do {
        reversed[count++] = digits[value & 0xf];
        value >>= 4;
    } while (value != 0);
    buffer[0] = '0';
    buffer[1] = 'x';
    for (std::size_t i = 0; i < count; ++i)
        buffer[2 + i] = reversed[count - 1 - i];
    buffer[2 + count] = '\0';
    return 2 + count;
}

// Has the shape of a fight writer's sink: context points to the file descriptor.
void write_all_fd(void* context, const void* data, std::size_t size)
{
    write_piece(*static_cast<const int*>(context), data, size);
}

namespace {

// The module holding address and the address as its file gives it (the address less the
// module's load bias), which is what a symbolizer reads: for a position-independent module
// the distance from its base, for a program linked at a fixed address the address itself.
bool frame_module(const void* address, const char*& name, std::uintptr_t& offset)
{
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 ||
        info.dli_fname == nullptr || info.dli_fbase == nullptr || map == nullptr)
        return false;
    name = info.dli_fname;
    offset = reinterpret_cast<std::uintptr_t>(address) - std::uintptr_t(map->l_addr);
    return true;
}

} // namespace

// Writes piece by piece from a stack buffer, since it runs in the crash handler. A line reads like
// "0x7f10 name+0x10"; an address in no known module gives only the first number.
void write_frame_line(int fd, const void* address)
{
    char hex[kHexTextMax];
    write_piece(fd, hex, format_hex(hex, std::uint64_t(reinterpret_cast<std::uintptr_t>(address))));
    const char* name = nullptr;
    std::uintptr_t offset = 0;
    if (frame_module(address, name, offset)) {
        write_piece(fd, " ", 1);
        write_text(fd, last_path_component(name));
        write_piece(fd, "+", 1);
        write_piece(fd, hex, format_hex(hex, std::uint64_t(offset)));
    }
    write_piece(fd, "\n", 1);
}

// The same line without its line break, as a string. It allocates, so the crash handler uses
// write_frame_line instead.
std::string frame_line_text(const void* address)
{
    char hex[kHexTextMax];
    std::string line(hex, format_hex(hex, std::uint64_t(reinterpret_cast<std::uintptr_t>(address))));
    const char* name = nullptr;
    std::uintptr_t offset = 0;
    if (frame_module(address, name, offset)) {
        line += ' ';
        line += last_path_component(name);
        line += '+';
        line.append(hex, format_hex(hex, std::uint64_t(offset)));
    }
    return line;
}

// Takes the log path from the report host at the time of the call, so a later change of that path
// needs another call.
void set_crash_paths(const std::string& text_path, const std::string& fight_path)
{
    copy_path(crash_text_path, text_path);
    copy_path(crash_fight_path, fight_path);
    copy_path(crash_log_path, report_host().run_log_path);
}

void install_crash_handlers(const std::string& text_path, const std::string& fight_path)
{
    // Writer and paths are set before any handler goes in, since a signal may arrive straight
    // after sigaction.
    fight_writer = report_host().fight_record_write_steps_raw;
    set_crash_paths(text_path, fight_path);
    main_thread_handle = pthread_self();
    // Stored after the handle, so a thread that sees true also sees a valid handle.
    main_thread_known.store(true);
    // The first call loads the unwinder, which must not happen inside a handler.
    void* warm[kWarmFrames];
    (void)backtrace(warm, kWarmFrames);
    // Registers the stack for the calling thread alone; other threads get theirs from
    // ensure_signal_stack. After a stack overflow the handler could not run on the ordinary stack.
    stack_t stack{};
    stack.ss_sp = main_signal_stack;
    stack.ss_size = sizeof main_signal_stack;
    stack.ss_flags = 0;
    sigaltstack(&stack, nullptr);

    struct sigaction fatal {};
    fatal.sa_sigaction = &on_crash_signal;
    sigemptyset(&fatal.sa_mask);
    // SA_ONSTACK moves the handler to the signal stack and SA_SIGINFO passes the fault address and
    // registers. As the mask is empty, a different fatal signal can still interrupt the write.
    fatal.sa_flags = SA_ONSTACK | SA_SIGINFO;
    for (int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP})
        sigaction(signal_number, &fatal, nullptr);

    struct sigaction capture {};
    capture.sa_handler = &on_stack_capture_signal;
    sigemptyset(&capture.sa_mask);
    // SA_RESTART lets many interrupted system calls resume instead of failing with EINTR. Without
    // SA_ONSTACK the handler runs on the thread's ordinary stack.
    capture.sa_flags = SA_RESTART;
    sigaction(SIGUSR2, &capture, nullptr);

    set_terminate_handler();
}

// Called on the thread that needs the stack; repeated calls do nothing. When allocation or
// registration fails, the thread goes on without one.
void ensure_signal_stack()
{
    // Naming the thread's release object registers its clean-up at thread exit.
    (void)&signal_stack_release;
    if (thread_signal_stack != nullptr)
        return;
    void* block = std::malloc(kThreadSignalStackBytes);
    if (block == nullptr)
        return;
    stack_t stack{};
    stack.ss_sp = block;
    stack.ss_size = kThreadSignalStackBytes;
    stack.ss_flags = 0;
    if (sigaltstack(&stack, nullptr) != 0) {
        std::free(block);
        return;
    }
    // Remembered only once registered, so release_signal_stack frees no block that was already
    // freed above.
    thread_signal_stack = block;
}

void release_signal_stack()
{
    if (thread_signal_stack == nullptr)
        return;
    stack_t stack{};
    // Disabled before the free, or a later signal would run its handler on freed memory.
    stack.ss_flags = SS_DISABLE;
    stack.ss_size = 0;
    sigaltstack(&stack, nullptr);
    std::free(thread_signal_stack);
    thread_signal_stack = nullptr;
}

void set_terminate_handler()
{
    std::set_terminate(&terminate_handler);
}

void terminate_handler()
{
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            // Rethrowing is how the exception's type and its what() text are reached from an
            // exception_ptr.
            std::rethrow_exception(current);
        } catch (const std::exception& error) {
            keep_terminate_message(error.what());
        } catch (...) {
            keep_terminate_message("an exception that isn't a std::exception");
        }
    } else {
        keep_terminate_message("std::terminate");
    }
    // Raises SIGABRT, whose handler appends the kept message: "SIGABRT (aborted): " and then the
    // text.
    std::abort();
}

void on_crash_signal(int signal_number, siginfo_t* info, void* context)
{
    if (crash_files_off.load()) {
        die_by_signal(signal_number);
        return;
    }
    // The exchange lets exactly one thread see 0, and the flag is never reset, so the files are
    // written at most once per process.
    if (crash_in_progress.exchange(1) == 0) {
        write_crash_file(signal_number, info, context);
        return;
    }
    // Another thread is writing: give it time to finish and end the process. The writer
    // faulting itself goes straight on.
    if (writing_crash_file == 0) {
        // 100 pauses of 0.1 s make about 10 s at most; usually the writer's own death ends the
        // process sooner.
        for (int i = 0; i < kOtherFaultWaits; ++i) {
            timespec pause{0, kOtherFaultWaitNs};
            nanosleep(&pause, nullptr);
        }
    }
    die_by_signal(signal_number);
}

void write_crash_file(int signal_number, siginfo_t* info, void* context)
{
    // Set before anything that could fault, so that a second fault here doesn't wait for itself.
    writing_crash_file = 1;
    const int fd = open(crash_text_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kCrashFileMode);
    if (fd >= 0) {
        // The header and keys have to match what CrashLineReader expects, with "stack" last, as it
        // takes all later lines as frames.
        write_text(fd, "quarrytide-crash 1\nreason ");
        write_text(fd, signal_text(signal_number));
        if (signal_number == SIGSEGV || signal_number == SIGBUS) {
            char hex[kHexTextMax];
            const std::uintptr_t address =
                info != nullptr ? reinterpret_cast<std::uintptr_t>(info->si_addr) : 0;
            write_text(fd, " at ");
            write_piece(fd, hex, format_hex(hex, std::uint64_t(address)));
        }
        // Filled only by terminate_handler, so a plain fault adds nothing here.
        if (terminate_message[0] != '\0') {
            write_text(fd, ": ");
            write_text(fd, terminate_message);
        }
        write_text(fd, "\nlog ");
        write_text(fd, crash_log_path);
        write_text(fd, "\ncontext ");
        write_text(fd, crash_context_text());
        write_text(fd, "\nstack\n");
        // The interrupted instruction comes first because the backtrace starts inside the
        // handler's own frames. A zero pc, as after a call through a null function pointer, is
        // left out.
        const std::uintptr_t pc = interrupted_pc(context);
        if (pc != 0) {
            write_text(fd, "pc ");
            write_frame_line(fd, reinterpret_cast<const void*>(pc));
        }
        void* frames[kStackFramesMax];
        const int count = backtrace(frames, kStackFramesMax);
        for (int i = 0; i < count; ++i)
            write_frame_line(fd, frames[i]);
        close(fd);
    }
    // Opened after the text file is closed, so a fault in the fight writer leaves the text report
    // complete. It is tried even when the text file could not be opened.
    const int fight_fd = open(crash_fight_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kCrashFileMode);
    if (fight_fd >= 0) {
        if (fight_writer != nullptr) {
            fight_out.fd = fight_fd;
            fight_out.used = 0;
            // The sink ignores the context it is handed and gathers into fight_out; the flush
            // after it writes the remainder.
            fight_writer(&fight_out.fd, &write_fight_out);
            flush_fight_out();
        }
        // The file was truncated on opening, so its end is the number of bytes that arrived.
        const off_t size = lseek(fight_fd, 0, SEEK_END);
        close(fight_fd);
        // No fight was being recorded.
        if (size <= 0)
            unlink(crash_fight_path);
    }
    die_by_signal(signal_number);
}

void on_stack_capture_signal(int signal_number)
{
    (void)signal_number;
    const int count = backtrace(capture_slot.frames, kStackFramesMax);
    // Stored after the frames, so a reader that waits for the count finds them filled in. All
    // threads share the one slot, so captures must go one at a time.
    capture_slot.count.exchange(count);
}

void stand_down_crash_files()
{
    crash_files_off.store(true);
}

StackCaptureSlot& stack_capture_slot()
{
    return capture_slot;
}

// Gives false and leaves thread unchanged until install_crash_handlers has run.
bool crash_main_thread(pthread_t& thread)
{
    if (!main_thread_known.load())
        return false;
    thread = main_thread_handle;
    return true;
}

// Returns the handler's own buffer, so a later set_crash_paths changes the text behind the
// pointer.
const char* crash_text_path_copy()
{
    return crash_text_path;
}

const char* crash_log_path_copy()
{
    return crash_log_path;
}

// Points to the live buffer, which is empty until terminate_handler has kept a message.
const char* terminate_message_copy()
{
    return terminate_message;
}
