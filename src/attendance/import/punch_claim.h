// The files an import works with in the punch folder:
//
//   adam.dat                   the clock terminal's file, written to as punches come in
//   marcas_en_proceso.dat      the file an import has claimed: adam.dat renamed before anything
//                              is read from it, so that what the clock writes afterwards goes
//                              into a new adam.dat for the next import
//   marcas_en_proceso.avance   the progress record of the claimed file (punch_progress.h)
//   marcas_en_proceso.bloqueo  the lock one import holds on all of these while it runs
//   procesar_marcas_ddmmyyyy_hhmmss.dat   a claimed file once every line of it is dealt with
//
// A claimed file is left behind only by an import that stopped half-way; the next import
// finishes it before it claims a new adam.dat.
#pragma once

#include <string>

#include "platform/base/system_result.h"

namespace attendance {

inline constexpr const char* kPunchFileName = "adam.dat";

// The folder, one separator and "adam.dat", as this platform opens it: either separator is
// accepted in the folder and a folder ending in one gets no second. An empty folder is the
// working folder.
std::string punch_file_path(const std::string& folder);

struct PunchWorkFiles {
  std::string folder;  // as this platform opens it; "." for the working folder
  std::string punch_file;
  std::string claimed;
  std::string progress;
  std::string lock;
};

// The files in the folder that paramet holds (trimmed, either separator).
PunchWorkFiles punch_work_files(const std::string& stored_folder);

// Whether there is anything to import: a claimed file left over, or adam.dat.
bool punch_work_waiting(const PunchWorkFiles& files);

// With the folder's lock held: makes sure there is a claimed file to work on, the one left over
// or adam.dat renamed now (a record left without its file is stale and goes first). False when
// there is neither; why the files cannot be moved.
platform::Result<bool> claim_punch_file(const PunchWorkFiles& files);

// A claimed file that held no punch line goes back to its name, for the clock to go on
// writing; archived instead when the clock has begun a new adam.dat meanwhile.
platform::Status give_back_punch_file(const PunchWorkFiles& files);

// "procesar_marcas_ddmmyyyy_hhmmss.dat" at the clock's present moment.
std::string punch_archive_name();
// Renames the file to its archive name in the same folder, never over an existing file; the new
// path, or why the rename failed.
platform::Result<std::string> archive_punch_file(const std::string& path);

// The claimed file under its archive name, its record gone: the end of a finished import. When
// the rename fails, the file and its record stay for the next import, which only renames it.
platform::Result<std::string> archive_claimed_file(const PunchWorkFiles& files);

}  // namespace attendance
