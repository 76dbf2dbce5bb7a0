// Where a listing's report goes and what happens to it once written: shown in the viewer and
// deleted, left on the printer port, or kept as a plain text file that the user is told about.
#pragma once

#include <string>

#include "attendance/listing/attendance_listing.h"
#include "attendance/listing/listing_dialog.h"
#include "platform/printing/printer.h"

namespace attendance {

struct ListingDestination {
  ListingOutput output = ListingOutput::kScreen;
  std::string file;  // the report file of the screen, text and word-processor outputs
};

// Routes the printer to the output: a new report file (or `output_file` for the screen when it
// is given, created new as well: an existing file of that name is refused) or a printer port of
// the settings. Failures are shown; false then.
bool open_listing_output(platform::Printer& printer, ListingDestination& destination, const std::string& output_file);

// Closes the printer and finishes the output. Without `has_report` (the listing failed before
// its first line, and said why) no viewer is shown and no file is left behind.
void finish_listing_output(platform::Printer& printer, const ListingDestination& destination, bool has_report,
                           const ListingEnvironment& environment);

}  // namespace attendance
