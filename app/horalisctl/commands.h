// The unattended commands. Each returns the exit status and writes its messages to
// standard error; the session is open.
#pragma once

#include "options.h"

namespace horalisctl {

int run_import();
int run_listing(const Options& options);
int run_verify(const Options& options);
int run_seal();
int run_audit(const Options& options);

}  // namespace horalisctl
