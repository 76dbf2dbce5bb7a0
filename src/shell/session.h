// What the program shares on purpose for the whole run: the server connection, the logged-in
// user, the report folder and the settings. Set by MAIN; read by every screen.
#pragma once

#include <string>

#include "db/server.h"
#include "shell/settings.h"

namespace shell {

// Fixed values of this build.
inline constexpr const char* kVersionStamp = "2707191230";
inline constexpr const char* kCompanyCode = "007";
inline constexpr const char* kDatabaseName = "brelvo";
inline constexpr const char* kCompanyName = "Refractarios Brelvo Ltda.";
inline constexpr const char* kProgramTitle = "Marcas reloj-control";
// The report and scratch folder, inside the working folder; made at start-up when missing.
inline constexpr const char* kTempFolder = "temp/";

struct Session {
  db::Server OSERVER;
  // The user's code, trimmed and lower case.
  std::string COD_USUARIO;
  // Report and scratch files go here (relative to the working folder).
  std::string CARPETA_TEMP = kTempFolder;
  Settings settings;
  // The database MAIN selects; tests use their own.
  std::string database = kDatabaseName;
  // The server address (1 to 3) OSERVER was last opened to; 0 before the log-in.
  int connection = 0;
};

Session& session();

// Opens OSERVER to server address `connection` of the settings (1 local, 2 and 3 the remote
// ones) with the settings' account and read and write timeout; the failure flag tells why not.
bool connect_server(int connection);

// Opens OSERVER again to the server and database of the log-in, as after a lost connection;
// false (the failure flag telling why) when that cannot be done.
bool reconnect_server();

// The build's version stamp, ten characters.
std::string VERSIONEXE();

}  // namespace shell
