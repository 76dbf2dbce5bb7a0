// cutting_relay SERVER_ADDRESS STATEMENTS [respuesta]: relays one client connection to the server,
// letting that many statements through before it drops the connection (with "respuesta", the
// next statement still runs and only its reply is lost). Prints its own address on a line of
// its own, then waits to be ended, so that shell scripts can cut a program's connection.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "db/cutting_proxy.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "uso: cutting_relay SERVIDOR SENTENCIAS [respuesta]\n";
    return 2;
  }
  const auto cut = argc == 4 && std::string(argv[3]) == "respuesta" ? dbtest::CuttingProxy::Cut::kBeforeReply
                                                                    : dbtest::CuttingProxy::Cut::kBeforeStatement;
  dbtest::CuttingProxy proxy(argv[1], std::atoi(argv[2]), cut);
  if (proxy.address().empty()) return 1;
  std::cout << proxy.address() << std::endl;
  for (;;) ::pause();
}
