/*
 * Makes file names from the clock that no existing file has. A stem function, in either the
 * seconds-of-day or the hundredths form, is wrapped by clock_names into a generator that puts the
 * folder in front and the extension after. From its second call on, the generator waits a
 * hundredth of a second so the clock can move. free_name calls the generator until exists reports
 * no such file. create_report_file instead hands the generator to OutputFile::create_new.
 */
#include "shell/file_names.h"

#include <cstdio>
#include <functional>

#include "platform/base/clock.h"
#include "platform/os/files.h"

namespace shell {
namespace {

// Folders may be written with doubled backslashes (as they were stored); make them single.
std::string single_backslashes(std::string_view folder) {
  std::string out;
  for (std::size_t i = 0; i < folder.size(); ++i) {
    out += folder[i];
    // The second of a doubled pair is skipped. For example, "C:\\\\datos" becomes "C:\datos", and
    // three backslashes in a row become two.
    if (folder[i] == '\\' && i + 1 < folder.size() && folder[i + 1] == '\\') ++i;
  }
  return out;
}

std::string with_extension(std::string stem, std::string_view extension) {
  if (extension.empty()) return stem;
  return stem + "." + std::string(extension);
}

std::string stem_by_second() {
  const platform::ClockReading now = platform::clock().now();
  const std::string time = now.time();  // HH:MM:SS
  // On day 7 at 09:30:15 this gives "7" + "09" + "30" + "15" = "7093015".
  return std::to_string(now.day.day()) + time.substr(0, 2) + time.substr(3, 2) + time.substr(6, 2);
}

std::string stem_by_hundredth() {
  char buf[32];
  // 45045.12 seconds prints as "45045.12", 8 wide, and erasing the point gives "4504512". Smaller
  // values keep leading blanks, so 123.45 becomes "  12345".
  std::snprintf(buf, sizeof buf, "%8.2f", platform::clock().seconds());
  std::string text = buf;
  text.erase(text.find('.'), 1);
  return text;
}

// Names from the clock, one per call; from the second call on, the clock is let move on first.
std::function<std::string()> clock_names(std::string (*stem)(), std::string_view extension,
                                         std::optional<std::string_view> folder) {
  const std::string prefix = folder ? single_backslashes(*folder) : std::string();
  return [stem, prefix, extension = std::string(extension), first = true]() mutable {
    // With the by-second stem, names repeat until the second changes, so free_name may take many
    // of these pauses before a free name appears.
    if (!first) platform::clock().sleep(0.01);
    first = false;
    return prefix + with_extension(stem(), extension);
  };
}

// Builds names until one is free.
std::string free_name(std::string (*stem)(), std::string_view extension, std::optional<std::string_view> folder) {
  const auto next_name = clock_names(stem, extension, folder);
  // The loop ends only when exists reports that the name is not taken.
  for (;;)
    if (std::string name = next_name(); !platform::exists(name)) return name;
}

}  // namespace

std::string NOMARCH(std::string_view extension, std::optional<std::string_view> folder) {
  return free_name(stem_by_second, extension, folder);
}

std::string NOMARCH2(std::string_view extension, std::optional<std::string_view> folder) {
  return free_name(stem_by_hundredth, extension, folder);
}

platform::Result<platform::OutputFile> create_report_file(std::string_view extension, std::string_view folder) {
  return platform::OutputFile::create_new(clock_names(stem_by_hundredth, extension, folder));
}

}  // namespace shell
