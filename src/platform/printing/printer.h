// The printer device: report output addressed by printer row and column.
//
// The device keeps a row and a column. Going to a later column pads with blanks; going to a later
// row writes CR LF once per row and starts at column 0; going to an earlier row ends the page
// with a form feed and a carriage return and starts again at row 0 before moving down; going to
// an earlier column of the same row returns the carriage (CR) and pads from column 0, so the text
// is printed over, as on paper. Plain writes move the column by their length and never the row,
// even when they hold line breaks of their own (text typed over several lines).
//
// Bytes go out as given: reports are in code page 850, with text from the database as stored.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/text/codepage.h"
#include "platform/printing/printer_port.h"
#include "platform/printing/printer_sink.h"
#include "platform/base/system_result.h"

namespace platform {

class Printer {
 public:
  Printer() = default;
  // Closes an output still open; call close() to learn whether everything arrived.
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Routes output to a file by the rules of a named output (files_output.h): a file is replaced
  // by close() when the report is complete, a device or a FIFO is written into.
  Status open_file(const std::string& path);
  // Routes output to a file already open, a new report file say; close() commits it.
  Status open_file(OutputFile file);
  // Routes output to a printer port (see printer_port.h).
  Status open_port(std::string_view port, const PrinterPorts& ports);
  bool is_open() const { return sink_ != nullptr; }

  Status move_to(int row, int column);
  Status write(std::string_view bytes);
  Status write(const Oem& text) { return write(text.str()); }
  Status write_at(int row, int column, std::string_view bytes);
  Status write_at(int row, int column, const Oem& text) { return write_at(row, column, text.str()); }

  int row() const { return row_; }
  int column() const { return column_; }

  // Sends what is pending, closes the file or waits for the spooler, and returns the output to
  // the screen. The first failure since opening is returned here too.
  Status close();

 private:
  Status route_to(Result<std::unique_ptr<PrinterSink>> sink);
  // Open and nothing failed so far.
  Status ready() const;
  Status emit(std::string_view bytes);
  Status flush();

  std::unique_ptr<PrinterSink> sink_;
  std::string pending_;
  Status failure_;  // the first failure; later output is dropped
  int row_ = 0;
  int column_ = 0;
};

}  // namespace platform
