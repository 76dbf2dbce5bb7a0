// Scratch tables: the local tables into which list screens copy their query results.
//
// Rows live in memory, typed by their columns, in the order of one index. Each table is backed
// by a file, and its index by a second file, both created only when no file has their names and
// erased when the table closes; while it is open the table file holds every row (fixed-length
// records after a header that lists the columns), kept in step as rows change.
//
// Rows marked deleted are hidden: moving, seeking and counting pass over them. A row marked
// deleted while it is the current one stays current until the cursor moves, so that a loop that
// deletes as it goes and then skips forward does not pass over the row after it.
//
// The cursor works as the screens expect of such tables: past the last row lies the end (eof),
// where the row reads as blank values; skipping back before the first row stays on the first
// and raises bof.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scratch/scratch_table_file.h"
#include "platform/scratch/scratch_table_order.h"
#include "platform/scratch/scratch_table_record.h"
#include "platform/base/system_result.h"

namespace platform {

// Computes the index key of a row, as "Upper(NOMBRE)" or "Dtos(F_INICIO)" do.
using ScratchKey = std::function<std::string(const ScratchRecord&)>;

struct ScratchIndex {
  std::string expression;  // how the key is made, in words (written into the index file)
  ScratchKey key;          // none: rows stay in the order they were appended
  bool descending = false;
};

struct ScratchTableSpec {
  std::string table_path;
  std::string index_path;  // empty: no index file
  std::string alias;
  std::vector<Field> fields;
  ScratchIndex index;
};

class ScratchTable {
 public:
  // Creates both files and opens the table empty. A file of either name that already exists, a
  // folder that is missing or columns that are not valid give an error value, and no file is
  // left behind.
  static Result<std::unique_ptr<ScratchTable>> create(ScratchTableSpec layout);

  // Closes the table if it is still open (erasing its files).
  ~ScratchTable();
  ScratchTable(const ScratchTable&) = delete;
  ScratchTable& operator=(const ScratchTable&) = delete;

  const std::string& alias() const { return alias_; }
  const std::vector<Field>& fields() const { return fields_; }
  const std::string& table_path() const { return table_file_.path(); }
  bool is_open() const { return open_; }

  // A blank row, which becomes the current one.
  Status append();
  // Changes a column of the current row; the row takes its new place in the index and stays
  // current. Fails at the end, on a closed table, for an unknown column or an unfit value.
  Status replace(std::string_view column, const Oem& text);
  Status replace(std::string_view column, double number);
  Status replace(std::string_view column, Date date);
  Status replace(std::string_view column, bool logical);
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  Status replace(std::string_view column, T number) {
    return replace(column, static_cast<double>(number));
  }
  // Text for a character column must be console text (to_oem), not a raw std::string.
  Status replace(std::string_view column, const char*) = delete;
  Status replace(std::string_view column, const std::string&) = delete;
  // Marks the current row deleted: it disappears from the list.
  Status mark_deleted();
  // Removes every row.
  Status zap();

  void go_top();
  void go_bottom();
  // Moves n rows in index order (negative: back); see the class comment for the ends.
  void skip(long n = 1);
  // The first row in index order whose key begins with `key`; found() tells whether there was
  // one. When there is none, `soft` stays on the row that would follow the key in index order
  // (or the end when none follows), otherwise goes to the end.
  bool seek(std::string_view key, bool soft = false);
  // The row at a 1-based position among the visible rows in index order (out of range: the end).
  void go_to_position(long position);

  bool eof() const { return current_ == 0; }
  bool bof() const { return bof_; }
  bool found() const { return found_; }
  // Visible rows.
  long count() const { return order_.size(); }
  // Rows appended since the table was opened or emptied, deleted ones included.
  long record_count() const { return static_cast<long>(rows_.size()); }
  // The current row's number in append order; 0 at the end.
  long record_number() const { return current_; }
  // 1-based position of the current row among the visible rows; 0 at the end or on a row
  // deleted while current.
  long position() const;
  bool deleted() const;

  // The current row (blank values at the end).
  ScratchRecord current() const;
  Oem text(std::string_view column) const { return current().text(column); }
  double number(std::string_view column) const { return current().number(column); }
  Date date(std::string_view column) const { return current().date(column); }
  bool logical(std::string_view column) const { return current().logical(column); }

  // Erases the table file and the index file. Later changes fail; the table reads as empty.
  Status close();

 private:
  struct Row {
    std::vector<FieldValue> values;
    std::string key;
    bool deleted = false;
  };

  ScratchTable(ScratchTableSpec layout, ScratchFile table_file, ScratchFile index_file);
  Status replace_value(std::string_view column, FieldValue value);
  Status closed_table() const;
  Status writable_row() const;
  Row& row(long record) { return rows_[static_cast<std::size_t>(record - 1)]; }
  const Row& row(long record) const { return rows_[static_cast<std::size_t>(record - 1)]; }
  std::string key_of(const std::vector<FieldValue>& values) const;
  void place_at(long position);
  Status store(long record);
  long record_size() const;

  std::string alias_;
  std::vector<Field> fields_;
  ScratchKey key_;
  std::vector<FieldValue> blank_row_;
  std::vector<Row> rows_;
  ScratchOrder order_;
  ScratchFile table_file_;
  ScratchFile index_file_;
  long current_ = 0;
  bool bof_ = true;
  bool found_ = false;
  bool open_ = true;
};

}  // namespace platform
