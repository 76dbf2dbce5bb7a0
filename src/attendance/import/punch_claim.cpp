#include "attendance/import/punch_claim.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/os/files.h"

namespace attendance {
namespace {

constexpr const char* kClaimedName = "marcas_en_proceso.dat";
constexpr const char* kProgressName = "marcas_en_proceso.avance";
constexpr const char* kLockName = "marcas_en_proceso.bloqueo";

std::string without(std::string text, char removed) {
  text.erase(std::remove(text.begin(), text.end(), removed), text.end());
  return text;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

platform::Status erase_if_there(const std::string& path) {
  if (!platform::exists(path)) return {};
  return platform::erase_file(path);
}

}  // namespace

std::string punch_file_path(const std::string& folder) { return platform::path_in_folder(folder, kPunchFileName); }

PunchWorkFiles punch_work_files(const std::string& stored_folder) {
  PunchWorkFiles files;
  files.punch_file = punch_file_path(stored_folder);
  files.claimed = platform::path_in_folder(stored_folder, kClaimedName);
  files.progress = platform::path_in_folder(stored_folder, kProgressName);
  files.lock = platform::path_in_folder(stored_folder, kLockName);
  files.folder = folder_of(files.punch_file);
  if (files.folder.empty()) files.folder = ".";
  return files;
}

bool punch_work_waiting(const PunchWorkFiles& files) {
  return platform::exists(files.claimed) || platform::exists(files.punch_file);
}

platform::Result<bool> claim_punch_file(const PunchWorkFiles& files) {
  if (platform::exists(files.claimed)) return true;
  if (platform::Status erased = erase_if_there(files.progress); !erased) return erased;
  if (!platform::exists(files.punch_file)) return false;
  if (platform::Status renamed = platform::rename_file(files.punch_file, files.claimed); !renamed) return renamed;
  return true;
}

platform::Status give_back_punch_file(const PunchWorkFiles& files) {
  platform::Status moved = platform::rename_file(files.claimed, files.punch_file);
  if (!moved && platform::exists(files.punch_file)) moved = archive_punch_file(files.claimed).status();
  if (!moved) return moved;
  return erase_if_there(files.progress);
}

std::string punch_archive_name() {
  const platform::ClockReading now = platform::clock().now();
  return "procesar_marcas_" + without(now.day.dmy(), '/') + "_" + without(now.time(), ':') + ".dat";
}

platform::Result<std::string> archive_punch_file(const std::string& path) {
  const std::string archived = folder_of(path) + punch_archive_name();
  if (platform::Status renamed = platform::rename_file(path, archived); !renamed) return renamed;
  return archived;
}

platform::Result<std::string> archive_claimed_file(const PunchWorkFiles& files) {
  platform::Result<std::string> archived = archive_punch_file(files.claimed);
  if (!archived) return archived;
  // The record goes only once the new name is sure to last: a claimed file that came back
  // without its record after a power failure would be imported again from its first line.
  // A record left behind is harmless, as the next claim erases it.
  if (platform::sync_folder(files.folder)) erase_if_there(files.progress);
  return archived;
}

}  // namespace attendance
