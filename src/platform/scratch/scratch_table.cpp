/*
 * Keeps a scratch table's rows in memory and copies each change into its backing file: every
 * change updates the row vector and the key order, then rewrites that row's fixed-length record
 * through store. Record numbers are 1-based indexes into rows_, and current_ holds the current
 * record number, with 0 meaning the end. The order holds only rows not marked deleted, and every
 * cursor move goes through positions in it. create checks the spec and creates the table file and
 * then the index file before the constructor runs. close clears the in-memory state and erases
 * both files, and after that every change fails.
 */
#include "platform/scratch/scratch_table.h"

namespace platform {
using namespace literals;

namespace {

// One letter per column kind for the header; a value outside the four kinds gives "?".
const char* kind_letter(FieldType type) {
  switch (type) {
    case FieldType::Character: return "C";
    case FieldType::Numeric: return "N";
    case FieldType::Date: return "D";
    case FieldType::Logical: return "L";
  }
  return "?";
}

// The table file starts with a readable description of its rows.
std::string table_header(const ScratchTableSpec& layout, long record_size) {
  // A Character column NOMBRE 30 wide with 0 decimals gives the line "FIELD NOMBRE C 30 0"; an
  // empty line ends the header.
  std::string header = "HORALIS SCRATCH TABLE\nALIAS " + layout.alias + "\n";
  for (const Field& f : layout.fields)
    header += "FIELD " + f.name + " " + kind_letter(f.type) + " " + std::to_string(f.width) + " " +
              std::to_string(f.decimals) + "\n";
  return header + "RECORD " + std::to_string(record_size) + "\n\n";
}

std::string index_header(const ScratchTableSpec& layout) {
  return "HORALIS SCRATCH INDEX\nTABLE " + layout.table_path + "\nKEY " + layout.index.expression + "\nORDER " +
         (layout.index.descending ? "DESCENDING" : "ASCENDING") + "\n";
}

long record_size_of(const std::vector<Field>& fields) {
  // The two extra bytes are the mark and the newline that store writes around the columns: columns
  // 30 and 8 wide give 40-byte records.
  long size = 2;  // deletion mark and line end
  for (const Field& f : fields) size += f.width;
  return size;
}

Status check_spec(const ScratchTableSpec& layout) {
  if (layout.alias.empty()) return Status::failure("La tabla local necesita un alias");
  if (layout.table_path.empty()) return Status::failure("La tabla local " + layout.alias + " necesita un nombre de archivo");
  // The two paths are compared only as text; an empty index path means no index file and passes
  // this check.
  if (layout.index_path == layout.table_path)
    return Status::failure("La tabla local " + layout.alias + std::string(" y su índice necesitan archivos distintos"_ansi));
  if (auto fields = check_fields(layout.fields); !fields)
    return Status::failure("La tabla local " + layout.alias + ": " + fields.error());
  return {};
}

}  // namespace

Result<std::unique_ptr<ScratchTable>> ScratchTable::create(ScratchTableSpec layout) {
  // Checking comes before any file is created, so a bad spec leaves nothing on disk.
  if (auto valid = check_spec(layout); !valid) return valid;
  auto table_file = ScratchFile::create(layout.table_path, table_header(layout, record_size_of(layout.fields)));
  if (!table_file) return table_file.status();
  // With no index path the table gets a default-constructed ScratchFile, and no index file is
  // created.
  auto index_file = layout.index_path.empty() ? Result<ScratchFile>(ScratchFile())
                                            : ScratchFile::create(layout.index_path, index_header(layout));
  if (!index_file) return index_file.status();  // the table file is erased on the way out
  return std::unique_ptr<ScratchTable>(
      new ScratchTable(std::move(layout), std::move(table_file).value(), std::move(index_file).value()));
}

ScratchTable::ScratchTable(ScratchTableSpec layout, ScratchFile table_file, ScratchFile index_file)
    : alias_(std::move(layout.alias)),
      fields_(std::move(layout.fields)),
      key_(std::move(layout.index.key)),
      order_(layout.index.descending),
      table_file_(std::move(table_file)),
      index_file_(std::move(index_file)) {
  // The blank row is built once; append copies it into each new row, and current() returns it at
  // the end.
  for (const Field& f : fields_) blank_row_.push_back(blank_value(f));
}

ScratchTable::~ScratchTable() { (void)close(); }

std::string ScratchTable::key_of(const std::vector<FieldValue>& values) const {
  // With no key function every row gets the empty key, so ties fall to the record number and rows
  // stay in append order.
  return key_ ? key_(ScratchRecord(alias_, fields_, values)) : std::string();
}

long ScratchTable::record_size() const { return record_size_of(fields_); }

Status ScratchTable::store(long record) {
  const Row& r = row(record);
  std::string text(1, r.deleted ? '*' : ' ');
  for (std::size_t i = 0; i < fields_.size(); ++i) text += stored_text(fields_[i], r.values[i]);
  text += '\n';
  // Record n starts (n - 1) record sizes after the header: with 40-byte records, record 3 is
  // written 80 bytes in. The row is written as its mark ("*" when deleted), each column at its
  // width, and a newline.
  return table_file_.write_at(static_cast<long long>(record - 1) * record_size(), text);
}

Status ScratchTable::closed_table() const {
  return Status::failure("La tabla local " + alias_ + std::string(" está cerrada"_ansi));
}

Status ScratchTable::writable_row() const {
  if (!open_) return closed_table();
  if (current_ == 0) return Status::failure("La tabla local " + alias_ + " no tiene una fila actual");
  return {};
}

Status ScratchTable::append() {
  if (!open_) return closed_table();
  // The new row's record number is the new size of rows_, so it is read only after the push_back.
  rows_.push_back(Row{blank_row_, key_of(blank_row_), false});
  const long record = record_count();
  order_.insert(rows_.back().key, record);
  current_ = record;
  // The cursor now stands on a row, so bof is cleared.
  bof_ = false;
  return store(record);
}

Status ScratchTable::replace(std::string_view column, const Oem& text) { return replace_value(column, text); }
Status ScratchTable::replace(std::string_view column, double number) { return replace_value(column, number); }
Status ScratchTable::replace(std::string_view column, Date date) { return replace_value(column, date); }
Status ScratchTable::replace(std::string_view column, bool logical) { return replace_value(column, logical); }

Status ScratchTable::replace_value(std::string_view column, FieldValue value) {
  if (auto writable = writable_row(); !writable) return writable;
  const int i = find_field(fields_, column);
  if (i < 0) return Status::failure("La tabla local " + alias_ + " no tiene la columna " + std::string(column));
  auto fitted = fit_value(fields_[static_cast<std::size_t>(i)], std::move(value));
  if (!fitted) return Status::failure("La tabla local " + alias_ + ": " + fitted.error());

  Row& r = row(current_);
  r.values[static_cast<std::size_t>(i)] = std::move(fitted).value();
  std::string key = key_of(r.values);
  // The order entry is found by its old key, so it is erased before r.key is overwritten. A
  // deleted row is not in the order and is not put back.
  if (key != r.key && !r.deleted) {
    order_.erase(r.key, current_);
    order_.insert(key, current_);
  }
  r.key = std::move(key);
  return store(current_);
}

Status ScratchTable::mark_deleted() {
  if (auto writable = writable_row(); !writable) return writable;
  Row& r = row(current_);
  // Deleting twice changes nothing. The row stays current and keeps its key, which skip uses to
  // find where the row stood.
  if (r.deleted) return {};
  r.deleted = true;
  order_.erase(r.key, current_);
  return store(current_);
}

Status ScratchTable::zap() {
  if (!open_) return closed_table();
  rows_.clear();
  order_.clear();
  current_ = 0;
  bof_ = true;
  // Only the bytes after the header go, so the header stays and the table stays open.
  return table_file_.truncate(0);
}

void ScratchTable::place_at(long position) {
  // Any position outside 0 to size() - 1 lands on the end (record 0).
  current_ = position >= 0 && position < order_.size() ? order_.record_at(position) : 0;
}

void ScratchTable::go_top() {
  place_at(0);
  // On an empty table the cursor lands at the end, so bof is raised as well.
  bof_ = eof();
}

void ScratchTable::go_bottom() {
  place_at(order_.size() - 1);
  bof_ = eof();
}

void ScratchTable::go_to_position(long position) {
  bof_ = false;
  // The 1-based position becomes the order's 0-based one; 0, negative or too large goes to the
  // end.
  place_at(position - 1);
}

void ScratchTable::skip(long n) {
  if (n == 0) return;
  bof_ = false;
  // The position the move counts from. A row deleted while current is no longer in the order:
  // it stands just before the row that took its place.
  long from = order_.size();
  // At the end the move counts from size(), so skip(-1) lands on the last row and skip(1) stays at
  // the end.
  if (current_ != 0) {
    const Row& r = row(current_);
    from = order_.position_of(r.key, current_);
    // position_of gives a deleted row its successor's position. Example: rows A, B, C with B
    // deleted leave A at 0 and C at 1, and B reports 1. skip(1) then counts from 0 and lands on C
    // instead of passing over it.
    if (r.deleted && n > 0) from -= 1;
  }
  const long target = from + n;
  // On an empty table place_at(0) also gives the end.
  if (target < 0) {
    place_at(0);
    bof_ = true;
    return;
  }
  place_at(target);
}

bool ScratchTable::seek(std::string_view key, bool soft) {
  bof_ = false;
  const long position = order_.seek(key);
  // The first position not before the key is checked to begin with it. A hard seek that fails goes
  // to the end, and a soft one stays at that position.
  found_ = position < order_.size() && order_.key_at(position).starts_with(key);
  place_at(found_ || soft ? position : order_.size());
  return found_;
}

long ScratchTable::position() const {
  // A deleted current row is not in the order, so it reports 0 rather than its successor's place.
  if (current_ == 0 || row(current_).deleted) return 0;
  return order_.position_of(row(current_).key, current_) + 1;
}

bool ScratchTable::deleted() const { return current_ != 0 && row(current_).deleted; }

ScratchRecord ScratchTable::current() const {
  return ScratchRecord(alias_, fields_, current_ != 0 ? row(current_).values : blank_row_);
}

Status ScratchTable::close() {
  if (!open_) return {};
  open_ = false;
  rows_.clear();
  order_.clear();
  current_ = 0;
  bof_ = true;
  found_ = false;
  // Both files are erased even when the first erase fails.
  Status table = table_file_.close_and_erase();
  Status index = index_file_.close_and_erase();
  // The table file's failure is returned first; otherwise the index file's result is returned.
  return table ? index : table;
}

}  // namespace platform
