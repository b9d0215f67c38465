#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct World;

// What the report system needs of the program above it, handed over once by main before
// reports_init. The fight record functions are null when the program has no fight record.
struct ReportHost {
    std::string version;
    std::string commit;
    std::string date;
    bool release = false;
    std::string label;         // the build stamp line
    std::string run_log_path;  // empty when the file log is off
    std::string logs_folder;   // where the run logs go
    std::string user_folder;   // the program's preference folder, ending in a separator
    std::string data_folder;   // the extracted game data
    std::string cooked_folder; // the cooked packs
    std::string (*fight_record_snapshot)(const World* world) = nullptr;
    std::string (*fight_record_compress)(std::string_view record) = nullptr;
    void (*fight_record_write_steps_raw)(void* context, void (*sink)(void* context, const void* data,
                                                                     std::size_t size)) = nullptr;
};

// Takes the host over; called once before reports_init, on the main thread.
void set_report_host(ReportHost host);
// The host as set (empty until then).
const ReportHost& report_host();
// The current fight record of world through the host; empty without a host function.
std::string report_fight_snapshot(const World* world);
