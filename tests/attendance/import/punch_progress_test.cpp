#include "attendance/import/punch_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attendance/import/punch_file.h"

namespace {

using attendance::BatchWitness;
using attendance::ImportCounts;
using attendance::ImportPosition;
using attendance::PendingBatch;

// Five lines: a blank one, three punches and one that is none.
const std::vector<std::string> kLines = attendance::punch_file_lines(
    "\r\n000155000012 05/07/2019 07:58 IN\r\n000155000012 05/07/2019 13:02 30\r\n"
    "0001 no es una marca\r\n000155000012 05/07/2019 18:01 OU\r\n");

TEST(PunchProgress, RecordReadsAsWritten) {
  struct Case {
    std::string text;
    PendingBatch batch;
  };
  const std::vector<Case> cases = {
      {"antes 0 0 0\ndespues 3 2 0\ntestigo 2 1\n",
       {ImportPosition{0, ImportCounts{0, 0}}, ImportPosition{3, ImportCounts{2, 0}}, BatchWitness{2, 1}}},
      {"antes 3 2 0\ndespues 5 4 1\ntestigo 4 17\n",
       {ImportPosition{3, ImportCounts{2, 0}}, ImportPosition{5, ImportCounts{4, 1}}, BatchWitness{4, 17}}},
      {"antes 3 2 0\ndespues 4 3 1\n",
       {ImportPosition{3, ImportCounts{2, 0}}, ImportPosition{4, ImportCounts{3, 1}}, std::nullopt}},
  };
  for (const Case& c : cases) EXPECT_EQ(attendance::parse_progress(c.text, kLines), c.batch) << c.text;
}

TEST(PunchProgress, RecordThatTheFileCannotHaveProducedIsRefused) {
  const std::vector<std::string> refused = {
      "",
      "antes 0 0 0\n",
      "antes 0 0 0\ndespues 3 2 0\ntestigo 2\n",
      "antes 0 0 0\ndespues 3 2 0\ntestigo 2 1\nmas\n",
      "antes 0 0 0\ndespues 3 2 0 9\n",
      "despues 3 2 0\nantes 0 0 0\n",
      "antes 0 0 0\ndespues 3 -2 0\n",
      "antes 0 0 0\ndespues 3 2x 0\n",
      "antes 4 3 0\ndespues 3 2 0\n",          // goes backwards
      "antes 0 3 0\ndespues 3 2 0\n",          // counts go backwards
      "antes 0 0 0\ndespues 6 5 0\n",          // beyond the file
      "antes 0 0 0\ndespues 3 2 3\n",          // more errors than lines
      "antes 0 0 0\ndespues 3 2 0\ntestigo 4 1\n",  // witness outside the batch
      "antes 3 2 0\ndespues 5 4 1\ntestigo 3 1\n",  // witness on a line that is no punch
      "antes 0 0 0\ndespues 3 2 0\ntestigo 0 1\n",  // witness on a blank line
      "antes 0 0 0\ndespues 3 2 0\ntestigo 2 0\n",  // a witness counts its own row
  };
  for (const std::string& text : refused) EXPECT_FALSE(attendance::parse_progress(text, kLines)) << text;
}

}  // namespace
