// A relay on the loopback between clients and a server that holds every piece of the
// conversation for half a chosen round trip in each direction, as a network link of that round
// trip would: a statement and its answer then cost one round trip more than on the loopback.
// It counts the round trips it saw: each time a client speaks after the server has answered.
//
// Made for measuring (the benchmark, a test that wants a slow link); it relays bytes and reads
// none of them.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <string>
#include <thread>

namespace bench {

class LatencyRelay {
 public:
  // `server_address` is "host:port" of the real server.
  LatencyRelay(const std::string& server_address, std::chrono::microseconds round_trip);
  ~LatencyRelay();
  LatencyRelay(const LatencyRelay&) = delete;
  LatencyRelay& operator=(const LatencyRelay&) = delete;

  // "127.0.0.1:port" for db::Server::New; empty when the relay could not listen.
  std::string address() const;
  // Round trips of all the connections so far.
  std::uint64_t round_trips() const { return round_trips_; }
  // The most bytes a client sent in one turn (a statement, the largest one the server received).
  std::uint64_t largest_request() const { return largest_request_; }

 private:
  void serve();
  void carry(int from, int to, bool client_to_server, std::atomic<bool>& server_spoke, std::atomic<bool>& closed);

  std::string server_host_;
  unsigned int server_port_ = 0;
  std::chrono::microseconds one_way_;
  int listener_ = -1;
  unsigned int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::uint64_t> round_trips_{0};
  std::atomic<std::uint64_t> largest_request_{0};
  std::list<std::thread> links_;
  std::thread thread_;
};

}  // namespace bench
