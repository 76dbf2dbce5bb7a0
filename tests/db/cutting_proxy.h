// A relay on the loopback between one client connection and the test server that lets a set
// number of round trips through (a statement, or statements sent together) and then drops both
// sides, as a server that goes away between two round trips does. Nothing else of the
// conversation is touched.
//
// With Cut::kBeforeReply the next round trip still reaches the server and runs there, and only
// its reply is lost: the client cannot tell whether a commit cut so was done.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace dbtest {

class CuttingProxy {
 public:
  enum class Cut { kBeforeStatement, kBeforeReply };
  // As `statements_allowed`: relays every byte as it comes and never cuts, so that a conversation
  // the relay cannot read (an encrypted one) passes too.
  static constexpr int kNeverCut = -1;
  // As `statements_allowed`: lets every round trip through up to the first that holds a
  // "commit", and cuts there, however many the work sent before it.
  static constexpr int kAtCommit = -2;

  // `server_address` is "host:port" of the real server.
  CuttingProxy(const std::string& server_address, int statements_allowed, Cut cut = Cut::kBeforeStatement);
  ~CuttingProxy();
  CuttingProxy(const CuttingProxy&) = delete;
  CuttingProxy& operator=(const CuttingProxy&) = delete;

  // "127.0.0.1:port" for db::Server::New; empty when the relay could not listen.
  std::string address() const;

 private:
  void serve();
  void relay(int client, int server);

  std::string server_host_;
  unsigned int server_port_ = 0;
  int statements_allowed_;
  Cut cut_;
  int listener_ = -1;
  unsigned int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace dbtest
