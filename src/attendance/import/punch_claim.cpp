/*
 * Names and moves the import's work files in the punch folder. adam.dat is renamed to the claimed
 * name before it is read, renamed back while the clock is still writing, and finally renamed to a
 * timestamped archive name. Every move here is a rename or an erase, so no file's content is
 * copied or rewritten.
 */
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
  // The trailing slash is kept: "dir/adam.dat" gives "dir/", and a bare name gives empty text.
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
  // A claimed file that is already there is taken as it stands, and its progress record is left
  // for the import to take up.
  if (platform::exists(files.claimed)) return true;
  // The record is erased before adam.dat is renamed, so a newly claimed file never sits beside a
  // record left from an earlier one.
  if (platform::Status erased = erase_if_there(files.progress); !erased) return erased;
  if (!platform::exists(files.punch_file)) return false;
  if (platform::Status renamed = platform::rename_file(files.punch_file, files.claimed); !renamed) return renamed;
  return true;
}

platform::Result<bool> return_punch_file(const PunchWorkFiles& files) {
  const platform::Status moved = platform::rename_file(files.claimed, files.punch_file);
  if (moved) return true;
  // The rename failed but adam.dat exists, which means the clock has started a new file; the
  // claimed file stays where it is.
  if (platform::exists(files.punch_file)) return false;
  return moved;
}

std::string punch_archive_name() {
  const platform::ClockReading now = platform::clock().now();
  return "procesar_marcas_" + without(now.day.dmy(), '/') + "_" + without(now.time(), ':') + ".dat";
}

platform::Result<std::string> archive_punch_file(const std::string& path) {
  constexpr int kLastSequence = 999;
  const std::string name = punch_archive_name();
  const std::string stem = folder_of(path) + name.substr(0, name.rfind('.'));
  for (int sequence = 1;; ++sequence) {
    // The first try uses the plain name, and later tries use the stem with "_2.dat", "_3.dat" and
    // so on.
    const std::string archived = sequence == 1 ? folder_of(path) + name : stem + "_" + std::to_string(sequence) + ".dat";
    const platform::Status renamed = platform::rename_file(path, archived);
    if (renamed) return archived;
    // Any failure other than a taken name, or reaching sequence 999, returns that rename's
    // failure.
    if (!platform::exists(archived) || sequence == kLastSequence) return renamed;
  }
}

}  // namespace attendance
