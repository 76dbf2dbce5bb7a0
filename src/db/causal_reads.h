// Reads that see everything the cluster committed before them. A node of a Galera cluster may
// answer a read from a moment ago, before it has applied what another node committed: work that
// decides what to store from what it reads (an import taking up where a stopped one left) must
// not. While a CausalReads lives on a connection to a node, the session's reads wait until the
// node has caught up (wsrep_sync_wait); on a server that is no node it does nothing.
#pragma once

#include <optional>

#include "db/server.h"

namespace db {

class CausalReads {
 public:
  explicit CausalReads(Server& server);
  // Gives the session back its own setting.
  ~CausalReads();
  CausalReads(const CausalReads&) = delete;
  CausalReads& operator=(const CausalReads&) = delete;

  // Whether the connection's reads wait now because of this object.
  bool turned_on() const { return previous_.has_value(); }

 private:
  Server& server_;
  std::optional<long long> previous_;  // the session's setting before, when this object changed it
};

}  // namespace db
