// Bookmarks: the document outline, a tree of titles that lead to pages.
#pragma once

#include <optional>
#include <string_view>

#include "pdf/report.h"

namespace pdf {

void PDFBOOKOPEN(AREPORT& report);
// Appends a bookmark to `page` (default the current page) at `row` (default the current
// row). Level 1 is the top; a level deeper than one below the previous bookmark's is taken
// as one below it, so that every bookmark has its place in the tree.
void PDFBOOKADD(AREPORT& report, std::string_view title, int level = 1,
                std::optional<int> page = {}, std::optional<double> row = {});
void PDFBOOKCLOSE(AREPORT& report);

// At close: writes the outline dictionary numbered `outlines` and the bookmark items after
// it; returns the highest object number written.
int write_outlines(AREPORT& report, int outlines);

}  // namespace pdf
