#include "cutting_proxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "loopback_relay.h"

namespace dbtest {
namespace {

constexpr int kPollMilliseconds = 50;
constexpr unsigned char kQueryCommand = 0x03;
constexpr unsigned char kPrepareCommand = 0x16;
constexpr unsigned char kExecuteCommand = 0x17;
constexpr unsigned char kBulkExecuteCommand = 0xfa;

// The server writes its reply once the statement has run; the reply itself is dropped. Statements
// sent together answer one by one as each runs, so the reply is read until the server falls
// silent: a test that looks at the tables next must find the last of them done.
void await_reply(int server) {
  constexpr int kReplyWaitMilliseconds = 10000;
  constexpr int kSilenceMilliseconds = 300;
  pollfd reply{server, POLLIN, 0};
  char buffer[4096];
  for (int wait = kReplyWaitMilliseconds; poll(&reply, 1, wait) > 0; wait = kSilenceMilliseconds)
    if (recv(server, buffer, sizeof buffer, 0) <= 0) return;
}

// The client's side of the protocol, cut into packets: three bytes of length, a sequence
// number, the payload. A statement is a packet that starts a command (sequence 0) the server
// answers: a query, or the preparation or an execution of a prepared statement.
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
    if (packet.size() <= 4 || packet[3] != 0) return false;
    const unsigned char command = static_cast<unsigned char>(packet[4]);
    return command == kQueryCommand || command == kPrepareCommand || command == kExecuteCommand ||
           command == kBulkExecuteCommand;
  }
  // A round trip that commits: a commit on its own, or among statements sent together.
  static bool is_commit(const std::string& packet) {
    if (packet.size() <= 4 || packet[3] != 0 || static_cast<unsigned char>(packet[4]) != kQueryCommand) return false;
    const std::string text = packet.substr(5);
    return text == "commit" || text.starts_with("commit;\n") || text.ends_with(";\ncommit") ||
           text.find(";\ncommit;\n") != std::string::npos;
  }

 private:
  std::string pending_;
};

}  // namespace

CuttingProxy::CuttingProxy(const std::string& server_address, int statements_allowed, Cut cut)
    : statements_allowed_(statements_allowed), cut_(cut) {
  if (!relay::server_of(server_address, server_host_, server_port_)) return;
  listener_ = relay::listen_on_loopback(1, port_);
  if (listener_ < 0) return;
  thread_ = std::thread([this] { serve(); });
}

CuttingProxy::~CuttingProxy() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

std::string CuttingProxy::address() const { return relay::loopback_address(listener_, port_); }

void CuttingProxy::serve() {
  while (!stopping_) {
    int client = -1, server = -1;
    if (!relay::accept_connected(listener_, server_host_, server_port_, kPollMilliseconds, client, server)) continue;
    relay(client, server);
    close(client);
    close(server);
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
      if (n <= 0 || !relay::send_all(client, std::string(buffer, static_cast<std::size_t>(n)))) return;
    }
    if (ends[0].revents != 0) {
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      if (statements_allowed_ == kNeverCut) {
        if (!relay::send_all(server, std::string(buffer, static_cast<std::size_t>(n)))) return;
        continue;
      }
      packets.add(buffer, static_cast<std::size_t>(n));
      std::string packet;
      while (packets.next(packet)) {
        const bool cut_here = statements_allowed_ == kAtCommit ? ClientPackets::is_commit(packet)
                                                               : ClientPackets::is_statement(packet) &&
                                                                     statements++ == statements_allowed_;
        if (cut_here) {
          if (cut_ == Cut::kBeforeReply && relay::send_all(server, packet)) await_reply(server);
          return;
        }
        if (!relay::send_all(server, packet)) return;
      }
    }
  }
}

}  // namespace dbtest
