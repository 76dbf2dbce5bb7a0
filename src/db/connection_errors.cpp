#include "db/connection_errors.h"

#include <errmsg.h>
#include <mysqld_error.h>

#include <algorithm>
#include <array>

namespace db {

// The errors after which there is no server to work with: the library's for a server that never
// answered or went away (cannot connect, unknown host, gone away, lost during a statement, lost
// with a system error), and the server's own when it ends the connection (killed, shutting down)
// or, as a node of a cluster cut off from the others, refuses every statement until it rejoins.
// Every other error is a refusal: a statement, an account or a certificate the server turned down.
bool means_lost_connection(unsigned int number) {
  constexpr std::array<unsigned int, 9> kLost = {
      CR_CONNECTION_ERROR, CR_CONN_HOST_ERROR, CR_UNKNOWN_HOST,    CR_SERVER_GONE_ERROR, CR_SERVER_LOST,
      CR_SERVER_LOST_EXTENDED, ER_CONNECTION_KILLED, ER_SERVER_SHUTDOWN, ER_UNKNOWN_COM_ERROR};
  return std::find(kLost.begin(), kLost.end(), number) != kLost.end();
}

}  // namespace db
