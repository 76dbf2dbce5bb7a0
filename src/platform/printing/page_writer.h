// Texts put at rows and columns of a printed page counted from a first row, as the printed
// notices write their copies; after the printer first refuses, nothing more is sent.
#pragma once

#include <string_view>

#include "platform/printing/printer.h"
#include "platform/text/codepage.h"

namespace platform {

class PageWriter {
 public:
  PageWriter(Printer& printer, int first_row) : printer_(printer), first_row_(first_row) {}

  void put(int row, int col, const Oem& text) { put(row, col, text.str()); }
  // Bytes already in the printer's page (rule characters).
  void put(int row, int col, std::string_view bytes) {
    if (!ok_) return;
    ok_ = printer_.move_to(first_row_ + row, col) && (bytes.empty() || printer_.write(bytes));
  }
  // False once the printer refused output (the reason comes when it is closed).
  bool ok() const { return ok_; }
  Printer& printer() { return printer_; }

 private:
  Printer& printer_;
  int first_row_;
  bool ok_ = true;
};

}  // namespace platform
