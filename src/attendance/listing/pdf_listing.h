// The attendance listing for printer and PDF: the period, then the listing of one employee or of
// the employees of the user's sections laid out for the print class, one page per employee, and
// the document shown with the desktop's PDF viewer. Days are judged by the same evaluator and
// flow as the text listing, so both always agree.
#pragma once

#include <string>

#include "attendance/day/day_evaluation.h"
#include "attendance/listing/attendance_listing.h"
#include "attendance/listing/pdf_listing_messages.h"
#include "platform/window/pdf_print.h"

namespace attendance {

// The document's name, and so its file's: "listado presencial.pdf" in the report folder.
inline constexpr const char* kPdfListingName = "listado presencial";

// The whole listing for `user` on the shared connection, written into the session's report
// folder. The output file of the text listing's arguments has no use here.
void LISTADOPDF_MARCAS(const std::string& user, const std::string& rut = {}, long long employee_code = 0,
                       const std::string& section = {});

// The same with a given evaluator, which reports its failures to `pending`, and print set-up.
void run_pdf_listing(const ListingArguments& arguments, DayEvaluator& evaluator, PendingErrors& pending,
                     const platform::PrintSetup& setup);

}  // namespace attendance
