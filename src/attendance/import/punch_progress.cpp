/*
 * Takes up the older progress record of a claimed punch file. read_progress parses it with
 * RecordReader and rejects a record whose positions or witness do not fit the file's wrapped
 * lines. adopt_progress then uses settle to ask the database whether the recorded batch committed,
 * turns the chosen line position into a byte offset, and passes it to adopt_file_position. Both
 * calls must get the same wrapped lines of the same text.
 */
#include "attendance/import/punch_progress.h"

#include <algorithm>
#include <charconv>

#include "attendance/import/punch_file.h"
#include "attendance/import/punch_store.h"
#include "db/sql.h"
#include "platform/os/files.h"

namespace attendance {
namespace {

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
  // Consumes the word it looks at: true only when nothing but spaces and line feeds is left.
  bool at_end() { return next_word().empty(); }

 private:
  std::string_view next_word() {
    // Only spaces and line feeds separate words; a tab or carriage return stays inside a word and
    // keeps it from matching.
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
  // Because line < after.next_line <= lines.size(), the witness indexes the lines within bounds,
  // and settle can read it as a punch without checking again; at least 1 identical row, since the
  // count includes its own.
  return line >= before.next_line && line < after.next_line && read_punch_line(lines[line]).has_value() &&
         batch.witness->identical_rows >= 1;
}

// Where the import stood once the batch is settled: `after` when the database holds as many rows
// identical to the witness as the batch's transaction saw, `before` when fewer.
platform::Result<ImportPosition> settle(db::Server& server, const std::vector<std::string>& lines,
                                        const PendingBatch& batch) {
  // Without a witness no line of the batch was inserted, so taking after stores nothing twice and
  // loses nothing.
  if (!batch.witness) return batch.after;
  const FilePunch witness = *read_punch_line(lines[batch.witness->line]);
  db::ResultSet result = server.Query(db::Sql(
      "select count(*) as n from marcas_reloj"
      " where rut = ? and fecha = ? and hora = ? and tipo = ? and l_original = ? and l_almuerzo = ?",
      witness.clock_code, witness.date, witness.time, witness.type, true, witness.lunch));
  if (result.NetErr()) return platform::Result<ImportPosition>::failure(server.Error());
  const long rows = static_cast<long>(result.GetRow(1).FieldGet("n").as_number().integer());
  // Example: the transaction saw 3 identical rows, its own and 2 older. Three or more now means
  // the batch committed; 2 means it did not, and the import resumes at before.
  return rows >= batch.witness->identical_rows ? batch.after : batch.before;
}

}  // namespace

std::optional<PendingBatch> parse_progress(std::string_view text, const std::vector<std::string>& lines) {
  RecordReader reader(text);
  PendingBatch batch;
  if (!reader.position("antes", batch.before) || !reader.position("despues", batch.after)) return std::nullopt;
  // at_end consumes a word, so it looks on a copy and reader still stands on testigo.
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

platform::Result<std::optional<PendingBatch>> read_progress(const std::string& path,
                                                            const std::vector<std::string>& lines) {
  // A missing record is not an error: the file simply has no older progress to take up.
  if (!platform::exists(path)) return std::optional<PendingBatch>();
  const platform::Result<std::string> text = platform::read_file(path);
  if (!text) return text.status();
  std::optional<PendingBatch> batch = parse_progress(text.value(), lines);
  if (!batch) return platform::Status::failure(std::string(kProgressNotOfFile) + ": \"" + path + "\"");
  return batch;
}

platform::Status adopt_progress(db::Server& server, std::string_view text, const std::vector<std::string>& lines,
                                const PendingBatch& batch, const RunAuthor& author) {
  const platform::Result<ImportPosition> settled = settle(server, lines, batch);
  if (!settled) return settled.status();
  // The database's places lie between whole lines of the file; a place inside a line that was
  // cut for its length has none.
  const std::size_t bytes = offset_of_wrapped_line(text, settled.value().next_line);
  // A settled line that lies inside a line cut for its length has no byte offset, and the record
  // is then taken as not belonging to this file.
  if (bytes == std::string_view::npos) return platform::Status::failure(kProgressNotOfFile);
  // adopt_file_position stores nothing when the offset is 0 or when the file already has a row.
  return adopt_file_position(server, text, {bytes, settled.value().counts}, author);
}

}  // namespace attendance
