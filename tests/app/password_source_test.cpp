#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "horalisctl/login.h"

namespace {

// The service's credential file is where the password comes from when the environment gives
// none; HORALIS_CLAVE, when set, still wins.
TEST(PasswordSource, TheServiceCredentialStandsInForTheEnvironment) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("credenciales_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "horalis-clave", std::ios::binary) << "Añil-7\r\n";
  ::unsetenv("HORALIS_CLAVE");
  ::setenv("CREDENTIALS_DIRECTORY", folder.c_str(), 1);
  EXPECT_EQ(horalisctl::read_password(), "Añil-7");
  ::setenv("HORALIS_CLAVE", "otra", 1);
  EXPECT_EQ(horalisctl::read_password(), "otra");
  ::unsetenv("HORALIS_CLAVE");
  ::unsetenv("CREDENTIALS_DIRECTORY");
  std::filesystem::remove_all(folder);
}

}  // namespace
