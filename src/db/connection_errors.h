// How a failure number of the client library or the server reads: a connection gone, or a
// refusal. Only the connection's own code asks.
#pragma once

namespace db {

// Whether there is no server to work with after the failure `number`.
bool means_lost_connection(unsigned int number);

}  // namespace db
