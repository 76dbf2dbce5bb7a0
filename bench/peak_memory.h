// The resident memory a run of the benchmark needed at its peak, on Linux: the kernel's
// high-water mark of the process (VmHWM), set back to the present size before each run, so one
// process can measure several runs one after the other.
#pragma once

#include <fstream>
#include <string>

#include <sys/resource.h>

namespace bench {

// Sets the high-water mark back to the present size; false where the kernel does not allow it
// (the mark then covers the whole process so far).
inline bool reset_peak_memory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

// Peak resident memory in kilobytes since the last reset (or since the start).
inline long peak_memory_kb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace bench
