// Where a print job's document lands: "<document name>.pdf" in the job's folder, written whole
// before it gets that name, and never over a file that is already there.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/system_result.h"
#include "platform/os/files_output.h"

namespace platform {

// The file name of a document: its name with ".pdf", path separators made harmless so that the
// file stays in its folder; "documento" when the name is blank.
std::string document_file_name(std::string_view document_name, int copy = 1);

// Writes the document through `write` into a hidden file of `folder`, then names it
// "<name>.pdf", or "<name> (2).pdf", "<name> (3).pdf"... when that name is taken by another
// document (of another user, or of a second copy of the program). Returns the path given to
// it; on failure nothing is left in the folder.
Result<std::string> publish_document(const std::string& folder, std::string_view document_name,
                                     const std::function<Status(OutputFile&)>& write);

}  // namespace platform
