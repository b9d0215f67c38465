#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include <csignal>

#include <pthread.h>

// Frames a stack capture keeps.
inline constexpr int kStackFramesMax = 64;
// A path buffer holds this many bytes and its zero byte.
inline constexpr std::size_t kCrashPathMax = 1023;
inline constexpr std::size_t kTerminateMessageMax = 511;
// format_hex writes at most this many bytes, its zero byte included.
inline constexpr std::size_t kHexTextMax = 19;

// Installs the fatal-signal handlers, the SIGUSR2 stack capture and the terminate handler
// once, on the main thread, with the two files a crash leaves. Handlers are never removed.
void install_crash_handlers(const std::string& crash_text_path, const std::string& crash_fight_path);
// Copies both paths and the host's run log path into the handler's buffers (each cut to
// kCrashPathMax bytes).
void set_crash_paths(const std::string& crash_text_path, const std::string& crash_fight_path);
// Gives the calling thread its own alternate signal stack once; released at thread exit.
void ensure_signal_stack();
void release_signal_stack();
void set_terminate_handler();
[[noreturn]] void terminate_handler();
void on_crash_signal(int signal_number, siginfo_t* info, void* context);
// Writes the crash text and fight files, then restores the default action and raises.
void write_crash_file(int signal_number, siginfo_t* info, void* context);
// "0xADDRESS MODULE+0xOFFSET\n", or "0xADDRESS\n" when the module is unknown.
void write_frame_line(int fd, const void* address);
// The fight record's raw sink: context points to a file descriptor.
void write_all_fd(void* context, const void* data, std::size_t size);
// "0x" and lowercase hexadecimal digits, zero-terminated; buffer holds kHexTextMax bytes.
// Returns the length without the zero byte.
std::size_t format_hex(char* buffer, std::uint64_t value);
// The frame line text of address without its line end (what write_frame_line writes).
std::string frame_line_text(const void* address);
void on_stack_capture_signal(int signal_number);

// After an orderly exit that had to leave a thread running, a fault is no crash of the run:
// the handler then only lets the signal end the process.
void stand_down_crash_files();

// What the SIGUSR2 handler fills: the frame count is -1 while an answer is awaited.
struct StackCaptureSlot {
    void* frames[kStackFramesMax];
    std::atomic<std::int32_t> count{-1};
};
StackCaptureSlot& stack_capture_slot();
// The thread that installed the handlers; false before install_crash_handlers.
bool crash_main_thread(pthread_t& thread);

// The texts the handler prints, for the tests that check the copies.
const char* crash_text_path_copy();
const char* crash_log_path_copy();
const char* terminate_message_copy();
