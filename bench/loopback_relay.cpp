#include "loopback_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "db/address.h"

namespace relay {

bool server_of(const std::string& address, std::string& host, unsigned int& port) {
  auto parsed = db::parse_address(address);
  if (!parsed) return false;
  // connect_to reads the host with inet_pton, which takes only dotted addresses, so localhost
  // becomes one here.
  host = parsed->host == "localhost" ? "127.0.0.1" : parsed->host;
  port = parsed->port;
  return true;
}

int listen_on_loopback(int backlog, unsigned int& port) {
  int listener = socket(AF_INET, SOCK_STREAM, 0);
  // sin_port stays zero, so bind picks a free port, and getsockname then reads back which one.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      listen(listener, backlog) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listener >= 0) close(listener);
    return -1;
  }
  port = ntohs(address.sin_port);
  return listener;
}

std::string loopback_address(int listener, unsigned int port) {
  return listener < 0 ? std::string() : "127.0.0.1:" + std::to_string(port);
}

bool accept_connected(int listener, const std::string& host, unsigned int port, int milliseconds, int& client,
                      int& server) {
  pollfd waiting{listener, POLLIN, 0};
  if (poll(&waiting, 1, milliseconds) <= 0) return false;
  client = accept(listener, nullptr, nullptr);
  if (client < 0) return false;
  server = connect_to(host, port);
  if (server >= 0) return true;
  close(client);
  return false;
}

int connect_to(const std::string& host, unsigned int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (fd < 0 || inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
      connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  return fd;
}

bool send_all(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // MSG_NOSIGNAL makes a write to a closed peer return an error instead of raising SIGPIPE; a
    // partial send loops for the rest.
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace relay
