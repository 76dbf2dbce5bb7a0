// The server connection: one handle of the client library, the failure flag the screens test,
// and the only door through which statements reach the server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/result_set.h"
#include "db/sql.h"

struct st_mysql;
struct st_mysql_stmt;

namespace db {

class BulkRows;

// [base_de_datos] tls / ca of the settings: whether the connection must be encrypted, and the
// file of the certificate authority that signed the server's certificate.
struct TlsSettings {
  bool required = false;
  std::string ca_file;
};

// The outcome of statements sent together: the result of each one that ran, in order, and the
// first that failed, after which the server ran none of the rest.
struct Batch {
  std::vector<ResultSet> results;  // the failed statement's result last, a failed one
  std::optional<std::size_t> failed;

  bool ok() const { return !failed.has_value(); }
};

class Server {
 public:
  Server();
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  Server(Server&&) noexcept;
  Server& operator=(Server&&) noexcept;

  // Opens a connection to "host" or "host:port" (port 3306 by default) with no default
  // database, in the Latin-1 character set. A connection held before is closed first. On
  // failure the connection holds no handle, the failure flag is set, Error() gives the reason
  // and connection_lost() says whether the server did not answer (rather than refused).
  bool New(std::string_view address, std::string_view user, std::string_view password);
  // Seconds a read or a write on the connection may wait for the server (0: the library's
  // default, none); applies to connections made afterwards. A frozen server or a half-open
  // connection then fails the statement as a lost connection instead of blocking for ever.
  void set_io_timeout(unsigned int seconds) { io_timeout_seconds_ = seconds; }
  // Whether connections made afterwards must be encrypted and their server's certificate
  // verified; without it the library's default applies.
  void set_tls(TlsSettings tls) { tls_ = std::move(tls); }
  // Selects the database; sets the failure flag from its own outcome.
  bool SelectDB(std::string_view name);
  // Runs one statement. A failed statement (or one that cannot be formatted) gives a failed
  // result set and sets the failure flag; a successful one leaves the flag as it was.
  ResultSet Query(const Sql& statement);
  // Sends `statements` in one round trip (more only for statements of more than a megabyte in
  // all); the server runs them in order and stops at the first that fails, whose failure sets
  // the failure flag as Query's does. A lost connection fails the statement whose reply was
  // awaited: the server may have run it and any after it.
  Batch run_batch(const std::vector<Sql>& statements);
  // Runs `statement` (an INSERT, UPDATE or DELETE with a `?` for each column of `rows`) once
  // for each row, in one bulk execution of the statement that the connection prepares the first
  // time it is used (one round trip more then). A failure sets the failure flag as Query's does;
  // an INSERT the server refuses stores none of the rows. affected_rows() of the result is the
  // sum over the rows (an UPDATE counts the rows each matched). A call's values should stay
  // within a megabyte or so: the server drops a connection that sends it a larger packet than it
  // allows (max_allowed_packet, 16 MB by default).
  ResultSet run_for_rows(SqlText statement, const BulkRows& rows);

  bool NetErr() const { return failed_; }
  // Whether the last failure was the connection itself (no handle, no server answering, the
  // server gone away or shutting down, the connection killed, lost or timed out, a cluster node
  // cut off from the others) rather than a statement, account or certificate the server refused. Work that must not go on without the server stops on it.
  bool connection_lost() const { return connection_lost_; }
  // The text of the last failure (of a connection that could not be made: the client library's
  // reason); "No connection to server" when a statement finds no connection. Reading it clears
  // the failure flag.
  std::string Error();

  bool connected() const { return handle_ != nullptr; }
  // Statements sent to the server on this connection since it was made (benchmarks read it).
  std::uint64_t statements_sent() const { return statements_sent_; }
  // Times this connection sent statements and waited for their answer (a batch counts once):
  // what a distant server makes the user wait for.
  std::uint64_t round_trips_sent() const { return round_trips_sent_; }

 private:
  friend class ScriptRunner;  // sends the statements of schema and demo files
  friend class Transaction;   // rolls back without hiding the failure that caused it
  friend std::optional<bool> transaction_undone(Server& server);  // asks without hiding it either
  struct Close {
    void operator()(st_mysql* handle) const;
  };
  struct CloseStatement {
    void operator()(st_mysql_stmt* statement) const;
  };
  struct Prepared {
    std::string_view text;
    std::unique_ptr<st_mysql_stmt, CloseStatement> statement;
  };

  // Sends a statement text as it stands; only for whole statements of a script file.
  ResultSet run_text(std::string statement);
  ResultSet send(const std::string& text, std::string statement);
  // Sends texts[first, end) of `statements` in one round trip, adding to `batch`.
  void send_together(const std::vector<Sql>& statements, const std::vector<std::string>& texts, std::size_t first,
                     std::size_t end, Batch& batch);
  // The result of the statement whose reply the connection holds now.
  ResultSet take_result(std::string statement);
  std::string escape(std::string_view text) const;
  // The statement prepared on this connection for `text`, prepared now if it is not yet; null
  // when the server refused it (the failure flag is then set).
  st_mysql_stmt* prepared(std::string_view text);
  void record_failure(std::string text, bool connection_lost = true);
  void record_failure_of_handle();
  void record_failure_of(st_mysql* handle);

  std::unique_ptr<st_mysql, Close> handle_;
  std::vector<Prepared> prepared_;  // of handle_, closed before it
  bool failed_ = false;
  bool connection_lost_ = false;
  unsigned int io_timeout_seconds_ = 0;
  TlsSettings tls_;
  std::string last_error_;  // taken when the failure happens, so later statements keep it
  std::uint64_t statements_sent_ = 0;
  std::uint64_t round_trips_sent_ = 0;
};

}  // namespace db
