#include "cutting_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "db/address.h"

namespace dbtest {
namespace {

constexpr int kPollMilliseconds = 50;
constexpr unsigned char kQueryCommand = 0x03;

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

// The server writes its reply once the statement has run; the reply itself is dropped.
void await_reply(int server) {
  constexpr int kReplyWaitMilliseconds = 10000;
  pollfd reply{server, POLLIN, 0};
  char buffer[256];
  if (poll(&reply, 1, kReplyWaitMilliseconds) > 0) (void)recv(server, buffer, sizeof buffer, 0);
}

bool send_all(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// The client's side of the protocol, cut into packets: three bytes of length, a sequence
// number, the payload. A statement is a packet that starts a command (sequence 0) with the
// query command byte.
class ClientPackets {
 public:
  void add(const char* data, std::size_t size) { pending_.append(data, size); }
  // The next whole packet, or false when more bytes are needed.
  bool next(std::string& packet) {
    if (pending_.size() < 4) return false;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(pending_[i]); };
    std::size_t length = byte(0) | (byte(1) << 8) | (byte(2) << 16);
    if (pending_.size() < 4 + length) return false;
    packet = pending_.substr(0, 4 + length);
    pending_.erase(0, 4 + length);
    return true;
  }
  static bool is_statement(const std::string& packet) {
    return packet.size() > 4 && packet[3] == 0 && static_cast<unsigned char>(packet[4]) == kQueryCommand;
  }
  static bool is_commit(const std::string& packet) { return is_statement(packet) && packet.substr(5) == "commit"; }

 private:
  std::string pending_;
};

}  // namespace

CuttingProxy::CuttingProxy(const std::string& server_address, int statements_allowed, Cut cut)
    : statements_allowed_(statements_allowed), cut_(cut) {
  auto parsed = db::parse_address(server_address);
  if (!parsed) return;
  server_host_ = parsed->host == "localhost" ? "127.0.0.1" : parsed->host;
  server_port_ = parsed->port;
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener_, 1) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    if (listener_ >= 0) close(listener_);
    listener_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

CuttingProxy::~CuttingProxy() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string CuttingProxy::address() const {
  return listener_ < 0 ? std::string() : "127.0.0.1:" + std::to_string(port_);
}

void CuttingProxy::serve() {
  pollfd waiting{listener_, POLLIN, 0};
  while (!stopping_) {
    if (poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
    int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    int server = connect_to(server_host_, server_port_);
    if (server >= 0) relay(client, server);
    close(client);
    if (server >= 0) close(server);
    return;  // one connection per relay
  }
}

void CuttingProxy::relay(int client, int server) {
  ClientPackets packets;
  int statements = 0;
  char buffer[16384];
  pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
  while (!stopping_) {
    if (poll(ends, 2, kPollMilliseconds) <= 0) continue;
    if (ends[1].revents != 0) {
      ssize_t n = recv(server, buffer, sizeof buffer, 0);
      if (n <= 0 || !send_all(client, std::string(buffer, static_cast<std::size_t>(n)))) return;
    }
    if (ends[0].revents != 0) {
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      if (statements_allowed_ == kNeverCut) {
        if (!send_all(server, std::string(buffer, static_cast<std::size_t>(n)))) return;
        continue;
      }
      packets.add(buffer, static_cast<std::size_t>(n));
      std::string packet;
      while (packets.next(packet)) {
        const bool cut_here = statements_allowed_ == kAtCommit ? ClientPackets::is_commit(packet)
                                                               : ClientPackets::is_statement(packet) &&
                                                                     statements++ == statements_allowed_;
        if (cut_here) {
          if (cut_ == Cut::kBeforeReply && send_all(server, packet)) await_reply(server);
          return;
        }
        if (!send_all(server, packet)) return;
      }
    }
  }
}

}  // namespace dbtest
