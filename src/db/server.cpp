#include "db/server.h"

#include <mysql.h>

#include <string>

#include "db/address.h"
#include "db/connection_errors.h"

namespace db {
namespace {

constexpr const char* kNoConnection = "No connection to server";
// An unreachable remote server must not hold the log-in screen for minutes.
constexpr unsigned int kConnectTimeoutSeconds = 10;

// Asks for an encrypted connection to a server whose certificate the given authority signed and
// whose name is the one connected to; the library then refuses any other.
void require_tls(MYSQL* handle, const TlsSettings& tls) {
  const my_bool on = 1;
  mysql_options(handle, MYSQL_OPT_SSL_ENFORCE, &on);
  mysql_options(handle, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
  mysql_options(handle, MYSQL_OPT_SSL_CA, tls.ca_file.c_str());
}

}  // namespace

void Server::Close::operator()(st_mysql* handle) const { mysql_close(handle); }

Server::Server() = default;
Server::~Server() = default;
Server::Server(Server&&) noexcept = default;
Server& Server::operator=(Server&&) noexcept = default;

void Server::record_failure(std::string text, bool connection_lost) {
  failed_ = true;
  connection_lost_ = connection_lost;
  last_error_ = std::move(text);
}

void Server::record_failure_of_handle() { record_failure_of(handle_.get()); }

void Server::record_failure_of(st_mysql* handle) {
  record_failure(mysql_error(handle), means_lost_connection(mysql_errno(handle)));
}

bool Server::New(std::string_view address, std::string_view user, std::string_view password) {
  prepared_.clear();
  handle_.reset();
  std::optional<Address> parsed = parse_address(address);
  if (!parsed) {
    record_failure("Not a server address: \"" + std::string(address) + "\"");
    return false;
  }
  MYSQL* handle = mysql_init(nullptr);
  if (handle == nullptr) {
    record_failure(kNoConnection);
    return false;
  }
  mysql_options(handle, MYSQL_SET_CHARSET_NAME, "latin1");
  mysql_options(handle, MYSQL_OPT_CONNECT_TIMEOUT, &kConnectTimeoutSeconds);
  if (io_timeout_seconds_ != 0) {
    mysql_options(handle, MYSQL_OPT_READ_TIMEOUT, &io_timeout_seconds_);
    mysql_options(handle, MYSQL_OPT_WRITE_TIMEOUT, &io_timeout_seconds_);
  }
  if (tls_.required) require_tls(handle, tls_);
  std::string user_text(user), password_text(password);
  // CLIENT_FOUND_ROWS: an UPDATE reports the rows it matched, so that one that stores the values
  // a row already holds is told from one that found no row. CLIENT_MULTI_STATEMENTS: a batch
  // goes in one round trip (run_batch); every statement text is still a literal of the program
  // with its values escaped, so no input can add a statement.
  if (mysql_real_connect(handle, parsed->host.c_str(), user_text.c_str(), password_text.c_str(), nullptr,
                         parsed->port, nullptr, CLIENT_FOUND_ROWS | CLIENT_MULTI_STATEMENTS) == nullptr) {
    // The library's reason tells a wrong password or certificate from a server that is not there.
    record_failure_of(handle);
    mysql_close(handle);
    return false;
  }
  handle_.reset(handle);
  failed_ = false;
  connection_lost_ = false;
  last_error_.clear();
  statements_sent_ = 0;
  round_trips_sent_ = 0;
  return true;
}

bool Server::SelectDB(std::string_view name) {
  if (!handle_) {
    record_failure(kNoConnection);
    return false;
  }
  std::string name_text(name);
  if (mysql_select_db(handle_.get(), name_text.c_str()) != 0) {
    record_failure_of_handle();
    return false;
  }
  failed_ = false;
  return true;
}

std::string Server::escape(std::string_view text) const {
  std::string out(text.size() * 2 + 1, '\0');
  unsigned long length = mysql_real_escape_string(handle_.get(), out.data(), text.data(), text.size());
  out.resize(length);
  return out;
}

ResultSet Server::Query(const Sql& statement) {
  if (!handle_) {
    record_failure(kNoConnection);
    return ResultSet::failed(statement.pattern());
  }
  std::optional<std::string> text = statement.render([this](std::string_view v) { return escape(v); });
  if (!text) {
    record_failure(statement.error(), false);
    return ResultSet::failed(statement.pattern());
  }
  // The result set keeps the pattern, not the values: a statement shown in a message must
  // not show a password it carried.
  return send(*text, statement.pattern());
}

ResultSet Server::run_text(std::string statement) {
  if (!handle_) {
    record_failure(kNoConnection);
    return ResultSet::failed(std::move(statement));
  }
  return send(statement, statement);
}

Batch Server::run_batch(const std::vector<Sql>& statements) {
  Batch batch;
  if (statements.empty()) return batch;
  std::vector<std::string> texts;
  for (const Sql& statement : statements) {
    std::optional<std::string> rendered =
        handle_ ? statement.render([this](std::string_view v) { return escape(v); }) : std::nullopt;
    if (!rendered) {
      // Nothing is sent: a batch that cannot be sent whole must not be sent in part.
      if (handle_) record_failure(statement.error(), false);
      else record_failure(kNoConnection);
      batch.failed = 0;
      batch.results.push_back(ResultSet::failed(statements.front().pattern()));
      return batch;
    }
    texts.push_back(std::move(*rendered));
  }
  // Statements that would make a packet larger than the server takes (max_allowed_packet, 16 MB
  // by default; 1 MB at the least) go in as many round trips as they need.
  constexpr std::size_t kRoundTripBytes = 1 << 20;
  for (std::size_t first = 0; first < texts.size() && batch.ok();) {
    std::size_t end = first + 1, bytes = texts[first].size();
    for (; end < texts.size() && bytes + texts[end].size() + 2 <= kRoundTripBytes; ++end) bytes += texts[end].size() + 2;
    send_together(statements, texts, first, end, batch);
    first = end;
  }
  return batch;
}

void Server::send_together(const std::vector<Sql>& statements, const std::vector<std::string>& texts,
                           std::size_t first, std::size_t end, Batch& batch) {
  std::string text;
  std::size_t bytes = 0;
  for (std::size_t i = first; i < end; ++i) bytes += texts[i].size() + 2;
  text.reserve(bytes);
  // A line end, not only the semicolon, so that a statement ending in a comment ends there.
  for (std::size_t i = first; i < end; ++i) {
    if (i > first) text += ";\n";
    text += texts[i];
  }
  MYSQL* handle = handle_.get();
  ++round_trips_sent_;
  statements_sent_ += end - first;
  int status = mysql_real_query(handle, text.data(), text.size());
  for (std::size_t i = first; i < end; ++i) {
    if (status != 0) {
      record_failure_of_handle();
      batch.failed = i;
      batch.results.push_back(ResultSet::failed(statements[i].pattern()));
      return;
    }
    batch.results.push_back(take_result(statements[i].pattern()));
    if (batch.results.back().NetErr()) {
      batch.failed = i;
      return;
    }
    if (i + 1 == end) return;
    status = mysql_next_result(handle);
    if (status < 0) {  // the server answered fewer statements than were sent
      record_failure("The server ran " + std::to_string(i + 1 - first) + " of " + std::to_string(end - first) +
                         " statements sent together", false);
      batch.failed = i + 1;
      batch.results.push_back(ResultSet::failed(statements[i + 1].pattern()));
      return;
    }
  }
}

ResultSet Server::send(const std::string& text, std::string statement) {
  MYSQL* handle = handle_.get();
  ++statements_sent_;
  ++round_trips_sent_;
  if (mysql_real_query(handle, text.data(), text.size()) != 0) {
    record_failure_of_handle();
    return ResultSet::failed(std::move(statement));
  }
  return take_result(std::move(statement));
}

ResultSet Server::take_result(std::string statement) {
  MYSQL* handle = handle_.get();
  MYSQL_RES* result = mysql_store_result(handle);
  if (result != nullptr) return ResultSet::buffered(std::move(statement), result);
  // No result and no columns: a statement without rows. Columns but no result: the rows
  // could not be fetched (a lost connection, no memory).
  if (mysql_field_count(handle) != 0) {
    record_failure_of_handle();
    return ResultSet::failed(std::move(statement));
  }
  return ResultSet::without_rows(std::move(statement), mysql_affected_rows(handle));
}

std::string Server::Error() {
  failed_ = false;
  if (!handle_ && last_error_.empty()) return kNoConnection;
  return last_error_;
}

}  // namespace db
