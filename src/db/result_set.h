// The rows of one statement, buffered whole on the client and read by number or in sequence.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "db/row.h"

struct st_mysql_res;
struct st_mysql_rows;

namespace db {

class ResultSet {
 public:
  // The result of a statement that failed: no rows, at end of rows, NetErr() true.
  static ResultSet failed(std::string statement);
  // A statement without rows (INSERT, UPDATE, ...): no rows, no columns, at end of rows, and
  // the number of rows it found (an UPDATE counts the rows its condition matched, changed or not).
  static ResultSet without_rows(std::string statement, unsigned long long affected_rows = 0);
  // Takes ownership of a stored result and positions on row 1.
  static ResultSet buffered(std::string statement, st_mysql_res* result);

  ResultSet(ResultSet&&) noexcept;
  ResultSet& operator=(ResultSet&&) noexcept;
  ~ResultSet();

  bool NetErr() const { return failed_; }
  long LastRec() const { return rows_; }
  int FCount() const { return static_cast<int>(columns_->size()); }
  bool Eof() const { return eof_; }
  // The current row number (LastRec() + 1 at end of rows).
  long RecNo() const { return current_; }
  // Rows a statement without rows inserted, deleted or matched; 0 for any other result.
  unsigned long long affected_rows() const { return affected_rows_; }

  // Positions on row n (default: the current one) and returns it; outside 1..LastRec() the
  // result set goes to end of rows and the row holds the empty value of every column. Without
  // buffered rows (failed statements, statements without rows, after Destroy) the row has no
  // columns, so every FieldGet gives no value, which reads as empty.
  Row GetRow();
  Row GetRow(long n);
  // Moves by n rows, not before row 1 nor past end of rows, then reads that row.
  void Skip(long n = 1);
  // Releases the buffered rows.
  void Destroy();

  // The statement as the program wrote it, with `?` where its values went.
  const std::string& Statement() const { return statement_; }
  const std::vector<Column>& Columns() const { return *columns_; }

 private:
  struct FreeResult {
    void operator()(st_mysql_res* result) const;
  };

  explicit ResultSet(std::string statement);
  Row read_current();

  std::string statement_;
  bool failed_ = false;
  std::unique_ptr<st_mysql_res, FreeResult> result_;
  // Where each buffered row starts: the client library finds a row by number only by walking
  // the rows before it, which made reading a large result row by row take quadratic time.
  std::vector<st_mysql_rows*> row_starts_;
  std::shared_ptr<const std::vector<Column>> columns_;
  long rows_ = 0;
  long current_ = 1;
  bool eof_ = true;
  unsigned long long affected_rows_ = 0;
};

}  // namespace db
