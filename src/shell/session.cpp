#include "shell/session.h"

namespace shell {

Session& session() {
  static Session s;
  return s;
}

std::string VERSIONEXE() { return kVersionStamp; }

}  // namespace shell
