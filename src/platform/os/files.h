// Whole files and folders: what screens and reports need of the file system.
//
// Paths are Windows-1252 text as the program holds them; the names on the disk are UTF-8. Every
// routine of this layer converts a path on its way to the system (disk_path) and a name that
// comes back from it (program_path), so that a folder called "Marcas año" is found. Every
// failure is an error value whose text names the file and the reason.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/system_result.h"

namespace platform {

// A path of the program (Windows-1252) as the system names it (UTF-8), and back.
std::string disk_path(std::string_view path);
std::string program_path(std::string_view disk);

// The whole content, any bytes.
Result<std::string> read_file(const std::string& path);
// Replaces the whole content (or creates the file) by the rules of a named output (see
// files_output.h): a regular file is replaced only when the new content is complete, a device or
// a FIFO is written into, a link is followed. The file keeps its permissions, or gets what the
// umask leaves of 0666 when new, unless `permissions` fixes them.
Status write_file(const std::string& path, std::string_view content, std::optional<unsigned> permissions = std::nullopt);

// Anything of that name (file, folder or link, even a link to nothing).
bool exists(const std::string& path);
bool is_folder(const std::string& path);
// The permission bits (0777) of what the path names, links followed.
Result<unsigned> file_permissions(const std::string& path);

// The size in bytes of what the path names, links followed.
Result<unsigned long long> file_size(const std::string& path);

// Fails when `to` exists: renaming never overwrites another file (an archived punch file, say).
Status rename_file(const std::string& from, const std::string& to);
Status erase_file(const std::string& path);
// Makes the names in a folder (files created, renamed or erased in it) survive a power failure,
// as write_file makes a file's content survive.
Status sync_folder(const std::string& path);

// The working folder, absolute.
Result<std::string> current_folder();
// One folder level; an existing folder counts as made.
Status make_folder(const std::string& path);

// A stored folder or path written with either separator ('\' or '/') as a path of this platform.
std::string native_path(std::string_view stored);
// `name` inside `folder` (stored form accepted), with exactly one separator between them.
std::string path_in_folder(std::string_view folder, std::string_view name);
// The path from the root, "." and ".." resolved in the text; unchanged when the working folder
// cannot be read.
std::string absolute_path(const std::string& path);

}  // namespace platform
