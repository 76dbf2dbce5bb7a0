/*
 * session() hands out one function-local static Session, built on the first call, so every screen
 * shares the same connection and settings. connect_server records the chosen connection before
 * opening it, which lets reconnect_server reopen that server and select the stored database.
 */
#include "shell/session.h"

namespace shell {

Session& session() {
  static Session s;
  return s;
}

bool connect_server(int connection) {
  Session& s = session();
  // connection is 1-based, so 1 reads servers[0]; reconnect_server checks the range before
  // calling.
  const std::string& address = s.settings.servers[static_cast<std::size_t>(connection - 1)];
  s.OSERVER.set_io_timeout(s.settings.io_timeout_seconds);
  s.OSERVER.set_tls(s.settings.tls);
  // The connection is recorded even if New fails, so a later reconnect tries the same address.
  s.connection = connection;
  return s.OSERVER.New(address, s.settings.db_user, s.settings.db_password);
}

bool reconnect_server() {
  Session& s = session();
  if (s.connection < 1 || s.connection > static_cast<int>(s.settings.servers.size())) return false;
  return connect_server(s.connection) && s.OSERVER.SelectDB(s.database);
}

std::string VERSIONEXE() { return kVersionStamp; }

}  // namespace shell
