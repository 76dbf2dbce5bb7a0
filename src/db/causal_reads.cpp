#include "db/causal_reads.h"

namespace db {
namespace {

// Bit 1 of wsrep_sync_wait: reads (select, show, begin) wait for the node to catch up.
constexpr long long kReadsWait = 1;

}  // namespace

CausalReads::CausalReads(Server& server) : server_(server) {
  // A server without these variables (a MySQL one) is no node of such a cluster.
  ResultSet result = server_.Query(Sql("select @@global.wsrep_on as node, @@session.wsrep_sync_wait as wait"));
  if (result.NetErr()) {
    server_.Error();
    return;
  }
  const Row row = result.GetRow(1);
  if (row.FieldGet("node").as_number().integer() == 0) return;
  const long long wait = row.FieldGet("wait").as_number().integer();
  if ((wait & kReadsWait) != 0) return;
  if (server_.Query(Sql("set session wsrep_sync_wait = ?", wait | kReadsWait)).NetErr()) {
    server_.Error();
    return;
  }
  previous_ = wait;
}

CausalReads::~CausalReads() {
  if (!previous_ || !server_.connected()) return;
  // Keeps the failure of the work before for whoever reads it; a setting that cannot be given
  // back goes with the connection.
  const bool failed = server_.NetErr();
  if (server_.Query(Sql("set session wsrep_sync_wait = ?", *previous_)).NetErr() && !failed) server_.Error();
}

}  // namespace db
