#include "top_level.h"

#include <exception>
#include <iostream>

namespace horalis {

int run_program(std::string_view program, const std::function<int()>& body) {
  // A handler must exist for the stack to unwind, and the unwinding is what gives things back.
  try {
    return body();
  } catch (const std::exception& error) {
    std::cerr << program << ": error inesperado: " << error.what() << std::endl;
  } catch (...) {
    std::cerr << program << ": error inesperado" << std::endl;
  }
  return kUnexpectedFailure;
}

}  // namespace horalis
