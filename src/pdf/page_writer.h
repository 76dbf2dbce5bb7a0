// The objects written when a page is finished and when the document is closed.
#pragma once

#include "pdf/report.h"

namespace pdf {

// Writes the current page (page, resources, content, length) and the fonts and images first
// used on it, then frees the next four object numbers for the following page.
void finish_page(AREPORT& report);

// Writes the page tree, information, catalog, outlines, cross-reference table and trailer.
void write_document_end(AREPORT& report);

}  // namespace pdf
