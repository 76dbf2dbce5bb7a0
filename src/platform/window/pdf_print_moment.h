// The program's clock as the PDF writer stamps documents with it.
#pragma once

#include "pdf/moment.h"

namespace platform {

// Today and the time of day of the program's clock, so that a fixed clock fixes documents too.
pdf::Moment program_moment();

}  // namespace platform
