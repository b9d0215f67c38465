#pragma once

#include <atomic>
#include <string>
#include <thread>

// While it lives, closes every top-level dialog window of the test display with the given name,
// as a user closing a message box would (a window-manager close request). Counts what it closed.
class MessageBoxCloser {
public:
    explicit MessageBoxCloser(std::string name);
    ~MessageBoxCloser();
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

    int closed() const { return closed_.load(); }

private:
    void run();
    bool is_named_dialog(struct _XDisplay* display, unsigned long window) const;

    std::string name_;
    std::atomic<bool> stop_{false};
    std::atomic<int> closed_{0};
    std::thread thread_;
};
