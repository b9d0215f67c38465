#pragma once

#include <filesystem>
#include <string_view>

// The cook's thread count: requested when it is 1 or more, else the cores the process may
// run on (cook_available_cores) clamped to 1..16 (a count of 0 gets 1).
int cook_thread_count(int requested, unsigned hardware);

// The cores a cgroup v2 "cpu.max" text ("QUOTA PERIOD", or "max PERIOD") allows, rounded up
// (a quota of one and a half cores runs two threads); 0 when it sets no limit or is not
// such a text.
unsigned cook_cpu_max_cores(std::string_view cpu_max);

// The least limit of the "cpu.max" files from the process's own cgroup up to the root of
// the cgroup v2 file system mounted at `root`; `membership` is /proc/self/cgroup's text,
// whose "0::" line names the group. 0 when no group sets a limit or none can be read.
unsigned cook_cgroup_cores(const std::filesystem::path& root, std::string_view membership);

// The cores this process may run on: those of its CPU affinity mask, no more than its
// cgroup's CPU quota allows, at least 1. The machine's online count says nothing of what
// `taskset` or a container gave the process.
unsigned cook_available_cores();
