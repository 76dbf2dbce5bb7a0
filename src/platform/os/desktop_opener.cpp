/*
 * Decides whether the desktop opener can be run by this process. A name containing a slash is
 * checked as a path, and a bare name is looked up folder by folder in PATH, as a shell would.
 */
#include "platform/os/desktop_opener.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace platform {
namespace {

bool is_executable_file(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool desktop_opener_available(const std::string& opener) {
  if (opener.empty()) return false;
  if (opener.find('/') != std::string::npos) return is_executable_file(opener);
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view folders = path;
  while (true) {
    const auto end = folders.find(':');
    const std::string_view folder = folders.substr(0, end);
    // An empty entry of PATH stands for the current folder.
    const std::string candidate = (folder.empty() ? std::string(".") : std::string(folder)) + "/" + opener;
    if (is_executable_file(candidate)) return true;
    // The last PATH entry has been tried and no folder held an executable of that name.
    if (end == std::string_view::npos) return false;
    folders.remove_prefix(end + 1);
  }
}

}  // namespace platform
