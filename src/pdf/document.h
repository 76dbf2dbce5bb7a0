// Opening, paging and closing a PDF document. Pages are written as soon as they are finished.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "pdf/report.h"

namespace pdf {

// Creates `file` (replacing any) and opens the record on it, `columns` report columns wide,
// with the font widths of `metrics` ("fonts.dat" in the current folder). Returns why the
// document could not be opened: then the record stays closed and nothing is written.
[[nodiscard]] std::optional<std::string> PDFOPEN(
    AREPORT& report, const std::filesystem::path& file, double columns = 200,
    bool reserved = false, const std::filesystem::path& metrics = "fonts.dat");

// Opens the record like PDFOPEN, with the document's bytes handed to `output` instead of a file
// of the writer's own (the caller creates it, and learns of its write failures).
[[nodiscard]] std::optional<std::string> open_document(
    AREPORT& report, DocumentOutput output, double columns = 200, bool reserved = false,
    const std::filesystem::path& metrics = "fonts.dat");

// Finishes the current page if anything was drawn on it (an untouched page is dropped), then
// begins a page. Each setting defaults to the current one.
void PDFNEWPAGE(AREPORT& report, std::optional<std::string> page_size = {},
                std::optional<std::string> orientation = {},
                std::optional<double> lines_per_inch = {}, std::optional<std::string> family = {},
                std::optional<int> style = {}, std::optional<double> size = {});

// Finishes the last page, writes the document objects, the cross-reference table and the
// trailer, and closes the record.
void PDFCLOSE(AREPORT& report);

}  // namespace pdf
