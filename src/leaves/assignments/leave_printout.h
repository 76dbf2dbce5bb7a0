// The leave authorisation: one leave printed twice on one output, for the company and for the
// employee, with both signature lines.
#pragma once

namespace leaves {

// Asks for the output (screen, LPT1 or a text file) and prints leave number `number`.
void PRINT_PERMISO(long long number);

}  // namespace leaves
