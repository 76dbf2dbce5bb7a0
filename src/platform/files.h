// Whole files and folders: what screens and reports need of the file system.
//
// Paths are Windows-1252 text as the program holds them; every failure is an error value whose
// text names the file and the reason.
#pragma once

#include <string>
#include <string_view>

#include "platform/system_result.h"

namespace platform {

// The whole content, any bytes.
Result<std::string> read_file(const std::string& path);
// Replaces the whole content (or creates the file). The new content is written beside the file
// and moved over it only when complete, so a failure leaves the previous content as it was.
Status write_file(const std::string& path, std::string_view content);

// Anything of that name (file or folder).
bool exists(const std::string& path);
bool is_folder(const std::string& path);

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

}  // namespace platform
