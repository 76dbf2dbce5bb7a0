/*
 * Tracks the printer's current row and column and turns each move into form feeds, carriage
 * returns, line feeds and blank padding. All bytes are gathered in a buffer that goes to the sink
 * in blocks. The sink's first failure is kept in failure_ and returned by every later call until
 * close(). close() flushes the buffer, finishes the sink and resets the state, so the printer can
 * be opened again.
 */
#include "platform/printing/printer.h"

namespace platform {
using namespace literals;

namespace {

// Output is sent in blocks, not a system call per text.
constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

// The destructor cannot report the result, so it is dropped.
Printer::~Printer() { (void)close(); }

Status Printer::open_file(const std::string& path) {
  auto file = OutputFile::replace(path);
  if (!file) return route_to(file.status());
  return open_file(std::move(file).value());
}

Status Printer::open_file(OutputFile file) { return route_to(file_sink(std::move(file))); }

Status Printer::open_port(std::string_view port, const PrinterPorts& ports) {
  auto target = resolve_printer_port(port, ports);
  if (!target) return target.status();
  return route_to(open_printer_target(target.value()));
}

Status Printer::route_to(Result<std::unique_ptr<PrinterSink>> sink) {
  // A new route ends the previous one first, as switching the device does.
  if (auto closed = close(); !closed) return closed;
  if (!sink) return sink.status();
  sink_ = std::move(sink).value();
  return {};
}

Status Printer::ready() const {
  if (!sink_) return Status::failure(std::string("La salida a impresora no está abierta"_ansi));
  return failure_;
}

Status Printer::move_to(int row, int column) {
  if (auto state = ready(); !state) return state;
  if (row < 0 || column < 0)
    return Status::failure(std::string("Posición de impresora fuera de rango ("_ansi) + std::to_string(row) + ", " +
                           std::to_string(column) + ")");
  std::string motion;
  // Example: at row 10, moving to row 3 writes "\f\r" and then three "\r\n", ending at row 3,
  // column 0.
  if (row < row_) {
    motion += "\f\r";
    row_ = 0;
    column_ = 0;
  }
  for (; row_ < row; ++row_) {
    motion += "\r\n";
    column_ = 0;
  }
  if (column < column_) {
    motion += '\r';
    column_ = 0;
  }
  // Here column is never less than column_, so the count is not negative; going from column 4 to
  // column 10 adds six blanks.
  motion.append(static_cast<std::size_t>(column - column_), ' ');
  column_ = column;
  return emit(motion);
}

Status Printer::write(std::string_view bytes) {
  if (auto state = ready(); !state) return state;
  // The column moves before the bytes are sent, so it stays in step with the text even when a
  // later flush fails.
  column_ += static_cast<int>(bytes.size());
  return emit(bytes);
}

Status Printer::write_at(int row, int column, std::string_view bytes) {
  if (auto moved = move_to(row, column); !moved) return moved;
  return write(bytes);
}

Status Printer::emit(std::string_view bytes) {
  pending_ += bytes;
  // Bytes are sent only once 64 KiB have gathered; close() sends the rest.
  return pending_.size() >= kBlockSize ? flush() : Status();
}

Status Printer::flush() {
  // Once a send has failed, pending bytes are dropped rather than sent, and failure_ keeps the
  // first error.
  if (failure_ && !pending_.empty()) failure_ = sink_->send(pending_);
  pending_.clear();
  return failure_;
}

Status Printer::close() {
  Status result;
  if (sink_) {
    result = flush();
    // A spooler that failed explains a broken delivery better than the broken pipe does.
    Status finished = sink_->finish();
    // The sink's own failure replaces the flush failure.
    if (!finished) result = finished;
  }
  sink_.reset();
  pending_.clear();
  // Clearing the failure lets the next route start afresh.
  failure_ = Status();
  row_ = 0;
  column_ = 0;
  return result;
}

}  // namespace platform
