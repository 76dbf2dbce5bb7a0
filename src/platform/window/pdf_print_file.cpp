#include "platform/window/pdf_print_file.h"

#include <unistd.h>

#include <algorithm>

#include "platform/os/files.h"
#include "platform/text/trim.h"

namespace platform {
namespace {

// Copies a name may take before publishing gives up.
constexpr int kMaxCopies = 1000;

// A hidden name of this process, so that documents in the making never show under a real name.
std::function<std::string()> staging_names(const std::string& folder, const std::string& file_name) {
  return [folder, file_name, attempt = 0]() mutable {
    return path_in_folder(folder, "." + file_name + "." + std::to_string(::getpid()) + "." +
                                      std::to_string(++attempt) + ".part");
  };
}

// Gives the written file the first free name; the rename refuses a taken one, so two programs
// publishing at once never replace each other's document.
Result<std::string> give_free_name(const std::string& staging, const std::string& folder,
                                   std::string_view document_name) {
  for (int copy = 1; copy <= kMaxCopies; ++copy) {
    const std::string path = path_in_folder(folder, document_file_name(document_name, copy));
    if (exists(path)) continue;
    const Status renamed = rename_file(staging, path);
    if (renamed) return path;
    if (!exists(path)) return renamed;  // not a name taken meanwhile: a real failure
  }
  return Status::failure("No se puede crear el documento \"" + document_file_name(document_name) +
                         "\": hay demasiados con ese nombre");
}

}  // namespace

std::string document_file_name(std::string_view document_name, int copy) {
  std::string name = trim(document_name);
  if (name.empty()) name = "documento";
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');
  std::replace(name.begin(), name.end(), '\0', '_');
  if (copy > 1) name += " (" + std::to_string(copy) + ")";
  return name + ".pdf";
}

Result<std::string> publish_document(const std::string& folder, std::string_view document_name,
                                     const std::function<Status(OutputFile&)>& write) {
  auto staging = OutputFile::create_new(staging_names(folder, document_file_name(document_name)));
  if (!staging) return staging.status();
  const std::string staging_path = staging.value().path();
  Status written = write(staging.value());
  const Status committed = staging.value().commit();
  if (written) written = committed;
  Result<std::string> published =
      written ? give_free_name(staging_path, folder, document_name) : Result<std::string>(written);
  if (!published) (void)erase_file(staging_path);
  else (void)sync_folder(folder);  // the name survives a power failure where the folder allows it
  return published;
}

}  // namespace platform
