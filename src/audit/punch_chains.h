// The heads of the punch chains that one transaction extends. A store locks the heads of the
// clock codes it touches (select ... for update on sellos_cadena), so that two workstations
// sealing punches of one clock code at once take turns and each links after the other's last
// punch; on a cluster, where that lock is local to a node, the second of two such commits fails
// certification and nothing of it is stored.
//
//   PunchChains chains;
//   chains.lock(server, {clock_code});
//   const Link link = chains.store(punch);
//   insert the punch with link.number and link.seal, then chains.write(server), then commit.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "audit/punch_seal.h"
#include "db/server.h"
#include "platform/base/system_result.h"

namespace audit {

class PunchChains {
 public:
  // Locks the heads of the chains of `ruts` until the transaction ends, starting the chains
  // that do not exist yet.
  platform::Status lock(db::Server& server, const std::vector<std::string>& ruts);

  // The next link of the punch's chain (locked before), which stores it / which records its
  // deletion through the program (`removes`: the link that stored it; 0 for an unsealed punch).
  Link store(const PunchValues& punch, bool late = false);
  Link remove(const PunchValues& punch, long long removes);

  // Where the chains stand, to go back to when the punches just sealed were not stored.
  struct State {
    std::map<std::string, std::pair<long long, std::string>> heads;
    std::size_t links = 0;
  };
  State state() const { return {heads_, links_.size()}; }
  void restore(const State& state);

  // Inserts the links made since the last write and moves the heads on the server.
  platform::Status write(db::Server& server);

 private:
  Link next(const PunchValues& punch, char action, long long removes, bool late);

  std::map<std::string, std::pair<long long, std::string>> heads_;  // by lower-case rut: number, seal
  std::vector<Link> links_;
};

}  // namespace audit
