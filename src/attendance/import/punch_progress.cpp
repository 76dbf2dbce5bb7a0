#include "attendance/import/punch_progress.h"

#include <algorithm>
#include <charconv>

#include "attendance/import/punch_file.h"
#include "platform/os/files.h"

namespace attendance {
namespace {

std::string position_line(const char* name, const ImportPosition& position) {
  return std::string(name) + " " + std::to_string(position.next_line) + " " + std::to_string(position.counts.processed) +
         " " + std::to_string(position.counts.errors) + "\n";
}

// Reads the record's words one at a time.
class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {}

  bool word(std::string_view expected) { return next_word() == expected; }
  template <class Number>
  bool number(Number& value) {
    const std::string_view digits = next_word();
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return !digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
           digits.front() != '-';
  }
  bool position(std::string_view name, ImportPosition& position) {
    return word(name) && number(position.next_line) && number(position.counts.processed) &&
           number(position.counts.errors);
  }
  bool at_end() { return next_word().empty(); }

 private:
  std::string_view next_word() {
    const std::size_t start = text_.find_first_not_of(" \n");
    if (start == std::string_view::npos) return {};
    text_.remove_prefix(start);
    const std::size_t end = std::min(text_.find_first_of(" \n"), text_.size());
    const std::string_view found = text_.substr(0, end);
    text_.remove_prefix(end);
    return found;
  }

  std::string_view text_;
};

// `before` comes no later than `after` in every respect, both within the file, and the witness
// is a punch line between them.
bool fits(const PendingBatch& batch, const std::vector<std::string>& lines) {
  const ImportPosition& before = batch.before;
  const ImportPosition& after = batch.after;
  if (before.next_line > after.next_line || after.next_line > lines.size()) return false;
  if (before.counts.processed > after.counts.processed || before.counts.errors > after.counts.errors) return false;
  if (after.counts.errors > after.counts.processed) return false;
  if (!batch.witness) return true;
  const std::size_t line = batch.witness->line;
  return line >= before.next_line && line < after.next_line && read_punch_line(lines[line]).has_value() &&
         batch.witness->identical_rows >= 1;
}

}  // namespace

std::string format_progress(const PendingBatch& batch) {
  std::string text = position_line("antes", batch.before) + position_line("despues", batch.after);
  if (batch.witness)
    text += "testigo " + std::to_string(batch.witness->line) + " " + std::to_string(batch.witness->identical_rows) + "\n";
  return text;
}

std::optional<PendingBatch> parse_progress(std::string_view text, const std::vector<std::string>& lines) {
  RecordReader reader(text);
  PendingBatch batch;
  if (!reader.position("antes", batch.before) || !reader.position("despues", batch.after)) return std::nullopt;
  RecordReader rest = reader;
  if (!rest.at_end()) {
    BatchWitness witness;
    if (!reader.word("testigo") || !reader.number(witness.line) || !reader.number(witness.identical_rows) ||
        !reader.at_end())
      return std::nullopt;
    batch.witness = witness;
  }
  if (!fits(batch, lines)) return std::nullopt;
  return batch;
}

platform::Status write_progress(const std::string& folder, const std::string& path, const PendingBatch& batch) {
  if (platform::Status written = platform::write_file(path, format_progress(batch)); !written) return written;
  return platform::sync_folder(folder);
}

platform::Result<std::optional<PendingBatch>> read_progress(const std::string& path,
                                                            const std::vector<std::string>& lines) {
  if (!platform::exists(path)) return std::optional<PendingBatch>();
  const platform::Result<std::string> text = platform::read_file(path);
  if (!text) return text.status();
  std::optional<PendingBatch> batch = parse_progress(text.value(), lines);
  if (!batch) return platform::Status::failure(std::string(kProgressNotOfFile) + ": \"" + path + "\"");
  return batch;
}

}  // namespace attendance
