// What the relays on the loopback share (the latency relay here, the cutting relay of the
// database tests): a listening socket on 127.0.0.1 with a port of the system's choice, the
// connection to the real server, and writing a whole piece of the conversation.
#pragma once

#include <string>

namespace relay {

// The real server's host and port from its "host:port" (localhost as 127.0.0.1); false when
// the address cannot be read.
bool server_of(const std::string& address, std::string& host, unsigned int& port);

// Listens on 127.0.0.1 for up to `backlog` waiting connections; -1 when it cannot. `port`
// gets the port chosen.
int listen_on_loopback(int backlog, unsigned int& port);

// "127.0.0.1:port" of a listener for db::Server::New; empty without one (-1).
std::string loopback_address(int listener, unsigned int port);

// Waits up to `milliseconds` for a client on `listener` and connects it to the server: true
// with both ends open; false when none came or the server could not be reached (the client is
// closed then).
bool accept_connected(int listener, const std::string& host, unsigned int port, int milliseconds, int& client,
                      int& server);

// A connection to `host` (a dotted IPv4 address) and `port`; -1 when it cannot connect.
int connect_to(const std::string& host, unsigned int port);

// Writes all of `bytes`; false when the other end is gone.
bool send_all(int fd, const std::string& bytes);

}  // namespace relay
