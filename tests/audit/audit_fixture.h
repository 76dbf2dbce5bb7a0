// A fresh database with a Horalis user in the session, and the punch stores of the audit tests:
// a punch sealed and stored, or removed, the way the program's stores do it.
#pragma once

#include <string>

#include "audit/punch_chains.h"
#include "audit/recorded_work.h"
#include "db/test_database.h"
#include "shell/session.h"

namespace audittest {

class AuditTest : public dbtest::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    shell::session().COD_USUARIO = "auditor";
  }

  // The rows of `table`; -1 when it cannot be read.
  static long count(const std::string& table);
};

audit::PunchValues punch(const std::string& rut, const std::string& dmy, const std::string& time,
                         const std::string& type = "E");

// Seals and stores `p` on `server` in a transaction of its own; false when it was not stored.
bool store_sealed(db::Server& server, const audit::PunchValues& p);

// Removes the punches of `p`'s minute with their deletion links.
bool remove_sealed(db::Server& server, const audit::PunchValues& p);

}  // namespace audittest
