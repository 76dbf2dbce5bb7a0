#include "latency_relay.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>
#include <utility>

#include "loopback_relay.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPollMilliseconds = 20;

// Small pieces go out at once, as a network stack without Nagle's wait sends them.
void no_delay(int fd) {
  int on = 1;
  (void)setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

struct Piece {
  Clock::time_point due;
  std::string bytes;
};

}  // namespace

LatencyRelay::LatencyRelay(const std::string& server_address, std::chrono::microseconds round_trip)
    : one_way_(round_trip / 2) {
  if (!relay::server_of(server_address, server_host_, server_port_)) return;
  listener_ = relay::listen_on_loopback(8, port_);
  if (listener_ < 0) return;
  thread_ = std::thread([this] { serve(); });
}

LatencyRelay::~LatencyRelay() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
  for (std::thread& link : links_) link.join();
  if (listener_ >= 0) close(listener_);
}

std::string LatencyRelay::address() const { return relay::loopback_address(listener_, port_); }

void LatencyRelay::serve() {
  while (!stopping_) {
    int client = -1, server = -1;
    if (!relay::accept_connected(listener_, server_host_, server_port_, kPollMilliseconds, client, server)) continue;
    no_delay(client);
    no_delay(server);
    // One thread per direction; the second to finish closes both ends.
    links_.emplace_back([this, client, server] {
      std::atomic<bool> server_spoke{false};
      std::atomic<bool> closed{false};
      std::thread answers([&] { carry(server, client, false, server_spoke, closed); });
      carry(client, server, true, server_spoke, closed);
      answers.join();
      close(client);
      close(server);
    });
  }
}

// Reads what `from` sends and writes it to `to` one half round trip later, in order, until
// either end closes or the relay stops.
void LatencyRelay::carry(int from, int to, bool client_to_server, std::atomic<bool>& server_spoke,
                         std::atomic<bool>& closed) {
  std::deque<Piece> held;
  char buffer[65536];
  bool reading = true;
  std::uint64_t turn_bytes = 0;
  while (!stopping_ && !closed && (reading || !held.empty())) {
    int wait = kPollMilliseconds;
    if (!held.empty()) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(held.front().due - Clock::now()).count();
      wait = static_cast<int>(std::max<long long>(0, std::min<long long>(left, kPollMilliseconds)));
    }
    pollfd end{from, static_cast<short>(reading ? POLLIN : 0), 0};
    if (poll(&end, 1, wait) > 0 && reading) {
      ssize_t n = recv(from, buffer, sizeof buffer, 0);
      if (n <= 0) {
        reading = false;
      } else {
        if (client_to_server) {
          if (server_spoke.exchange(false)) {
            ++round_trips_;
            turn_bytes = 0;
          }
          turn_bytes += static_cast<std::uint64_t>(n);
          if (turn_bytes > largest_request_) largest_request_ = turn_bytes;
        }
        if (!client_to_server) server_spoke = true;
        held.push_back({Clock::now() + one_way_, std::string(buffer, static_cast<std::size_t>(n))});
      }
    }
    while (!held.empty() && held.front().due <= Clock::now()) {
      if (!relay::send_all(to, held.front().bytes)) {
        closed = true;
        return;
      }
      held.pop_front();
    }
  }
  // The other direction ends with this one: a closed end closes the conversation.
  shutdown(to, SHUT_WR);
  closed = true;
}

}  // namespace bench
