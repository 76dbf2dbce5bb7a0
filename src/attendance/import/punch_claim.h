// The files an import works with in the punch folder:
//
//   adam.dat                   the clock terminal's file, written to as punches come in
//   marcas_en_proceso.dat      the file an import has claimed: adam.dat renamed before anything
//                              is read from it, so that what the clock writes afterwards goes
//                              into a new adam.dat for the next import
//   marcas_en_proceso.avance   a progress record of the older kind (punch_progress.h), left
//                              beside a claimed file and taken up once by the next import
//   marcas_en_proceso.bloqueo  the lock one import holds on all of these while it runs
//   procesar_marcas_ddmmyyyy_hhmmss.dat   a claimed file once every line of it is dealt with
//                              (procesar_marcas_ddmmyyyy_hhmmss_2.dat, _3... when that name is
//                              taken: two files archived in one second)
//
// A claimed file is left behind only by an import that stopped half-way; the next import
// finishes it before it claims a new adam.dat. Which of its lines are stored is the database's
// to say (punch_runs.h), not the files': a name tells nothing about a file's content.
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

// The claimed file back under its name, for the clock to go on writing (a file that held no punch
// line, or whose last line is not finished yet). False when the clock has begun a new adam.dat
// meanwhile: the claimed file stays; why it cannot be moved.
platform::Result<bool> return_punch_file(const PunchWorkFiles& files);

// "procesar_marcas_ddmmyyyy_hhmmss.dat" at the clock's present moment.
std::string punch_archive_name();
// Renames the file to its archive name in the same folder, never over an existing file: a name
// taken gets a sequence number. The new path, or why the rename failed.
platform::Result<std::string> archive_punch_file(const std::string& path);

}  // namespace attendance
