// Ending the program. SALIR never returns: it throws ProgramExit, which only the entry routine
// catches, so that every screen on the way out unwinds (and tests can watch it happen).
#pragma once

#include <stdexcept>

namespace shell {

class ProgramExit : public std::exception {
 public:
  const char* what() const noexcept override { return "program exit"; }
};

// Clears the screen, closes the local tables, writes "Salida normal del sistema..." and ends.
[[noreturn]] void SALIR();

}  // namespace shell
