// The resident memory a run of the benchmark added at its peak, on Linux: the kernel's high-water
// mark of the process (VmHWM), set back to the present size before each run, less the size the
// run began with, so one process can measure several runs one after the other. Memory the C
// library kept from an earlier run and hands out again does not show.
#pragma once

#include <fstream>
#include <string>

#include <sys/resource.h>

namespace bench {

namespace memory_detail {

// A "Name:   123 kB" line of /proc/self/status, in kilobytes; 0 when missing.
inline long status_kb(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
  return 0;
}

}  // namespace memory_detail

// Sets the high-water mark back to the present size, which it gives in kilobytes (0 where the
// kernel does not allow it: the mark then covers the whole process so far).
inline long reset_peak_memory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear ? memory_detail::status_kb("VmRSS:") : 0;
}

// Peak resident memory in kilobytes since the last reset (or since the start).
inline long peak_memory_kb() {
  if (const long peak = memory_detail::status_kb("VmHWM:"); peak > 0) return peak;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace bench
