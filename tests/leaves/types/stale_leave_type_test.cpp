// A leave type changed on two consoles at once: a change made from a type that another console
// changed since it was read stores nothing.
#include <gtest/gtest.h>

#include "leaves/types/leave_type_store.h"
#include "shell/two_consoles.h"

namespace {

using shelltest::StaleCase;
using shelltest::StoreFromRead;

// Runs two cases in which a second console changes the seeded MEDI type between the first
// console's read and its update. In each case, check expects that update to store nothing in
// permisos_definicion. Both cases build their update from the same read, done by described_again.
constexpr const char* kType =
    "delete from permisos_definicion;"
    "insert into permisos_definicion (codi_permiso, desc_permiso, l_goce_sueldo) values ('MEDI', 'Licencia médica', 1)";

class StaleLeaveType : public shelltest::TwoConsolesTest {};

// Reads MEDI once and returns a store that updates from that old read; the read must find exactly
// one row, otherwise the store works from an empty type.
StoreFromRead described_again(db::Server& console) {
  const auto read = leaves::read_leave_type(console, {}, "MEDI");
  EXPECT_TRUE(read && read->size() == 1);
  const leaves::LeaveType type = read && !read->empty() ? read->front() : leaves::LeaveType{};
  leaves::LeaveType changed = type;
  changed.description = "Licencia por enfermedad";
  // The read type is captured by value, so the update still compares against the row as it was
  // before the other console's change.
  return [&console, type, changed](const shell::ErrorReport& report) {
    return leaves::update_leave_type(console, report, type, changed);
  };
}

TEST_F(StaleLeaveType, AChangeFromATypeChangedMeanwhileStoresNothing) {
  const std::vector<StaleCase> cases = {
      {"type described again while its pay changed", kType, described_again,
       "update permisos_definicion set l_goce_sueldo = 0", "permisos_definicion"},
      {"type described again twice", kType, described_again,
       "update permisos_definicion set desc_permiso = 'Licencia médica común'", "permisos_definicion"},
  };
  check(cases);
}

}  // namespace
