// The company database as schema.sql describes it: its tables, their columns and primary keys,
// and the statements that make each table and its first rows. The database check and the
// database creation both work from this one reading of the file, so a table or column added to
// schema.sql is created and checked without anything else to change.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace admin {

struct SchemaTable {
  std::string name;
  std::vector<std::string> columns;      // in the order of the file, lower case
  std::vector<std::string> primary_key;  // its columns; empty when the file gives none
  std::string create_statement;          // Windows-1252, ready for the server
  std::vector<std::string> first_rows;   // the INSERT statements of the file for this table
};

struct CompanySchema {
  std::vector<SchemaTable> tables;
  // Statements the reading did not recognise (neither a CREATE TABLE nor an INSERT into one of
  // its tables): the check would not know what they make, so tests insist there are none.
  std::vector<std::string> unrecognised;
};

// Reads a schema script (UTF-8, as sources are kept).
CompanySchema read_company_schema(std::string_view utf8_script);

// The schema built into the program (src/db/schema.sql of its build).
std::string_view company_schema_text();
const CompanySchema& company_schema();

}  // namespace admin
