/*
 * Reads a schema script into the tables it creates and the rows it inserts into them. Each
 * statement, once converted to Windows-1252, is searched only in its code_only form, free of
 * comments and quoted text, while the statement itself is stored unchanged. A CREATE TABLE gives a
 * table with its columns and primary key, an INSERT into a table already read gives one of its
 * first rows, and anything else is kept as unrecognised.
 */
#include "admin/company_schema.h"

#include <algorithm>
#include <cctype>

#include "db/script.h"
#include "db/sql_lexer.h"
#include "platform/text/ascii_case.h"
#include "platform/text/codepage.h"

namespace admin {
namespace {

// The statement's code with every comment made a blank and every quoted text made '', so that
// commas, brackets and words inside them cannot be taken for the statement's own.
std::string code_only(std::string_view statement) {
  std::string code;
  for (const db::SqlPiece& piece : db::lex_sql(statement).pieces) {
    const std::string_view text = statement.substr(piece.begin, piece.end - piece.begin);
    if (piece.kind == db::SqlPiece::Kind::Code) code += text;
    else if (piece.kind == db::SqlPiece::Kind::Quoted && text.front() == '`') code += text.substr(1, text.size() - 2);
    else code += piece.kind == db::SqlPiece::Kind::Quoted ? "''" : " ";
  }
  return code;
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Letters beyond ASCII (Windows-1252 by now) belong to names too.
    if (std::isalnum(byte) || c == '_' || byte >= 0x80) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(platform::ascii_lower(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(platform::ascii_lower(word));
  return words;
}

// The text between the first "(" and the bracket that closes it, cut at its top-level commas.
std::vector<std::string> bracketed_items(std::string_view code) {
  std::vector<std::string> items;
  const std::size_t open = code.find('(');
  if (open == std::string_view::npos) return items;
  int depth = 0;
  std::string item;
  for (std::size_t i = open + 1; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '(') ++depth;
    // Every ')' lowers the depth, and the one met at depth 0 closes the list; inner brackets stay
    // in the item, so "(a int, b decimal(10,2))" gives "a int" and " b decimal(10,2)".
    if (c == ')' && depth-- == 0) break;
    if (c == ',' && depth == 0) {
      items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  items.push_back(item);
  return items;
}

bool is_constraint(const std::string& word) {
  static const char* const kWords[] = {"primary", "key", "unique", "index", "constraint", "foreign", "fulltext", "spatial", "check"};
  return std::any_of(std::begin(kWords), std::end(kWords), [&word](const char* w) { return word == w; });
}

void read_item(const std::string& item, SchemaTable& table) {
  const std::vector<std::string> words = words_of(item);
  if (words.empty()) return;
  // "primary key (rut, fecha)" gives the words primary, key, rut, fecha, and the key is every word
  // after the first two.
  if (words[0] == "primary" && words.size() > 2) {
    table.primary_key.assign(words.begin() + 2, words.end());
    return;
  }
  if (is_constraint(words[0])) return;
  table.columns.push_back(words[0]);
  // A key written on the column itself, as in "rut varchar(10) primary key", makes that column
  // alone the key.
  for (std::size_t i = 1; i + 1 < words.size(); ++i)
    if (words[i] == "primary" && words[i + 1] == "key") table.primary_key = {words[0]};
}

std::optional<SchemaTable> read_create_table(const std::string& code, const std::string& statement) {
  const std::vector<std::string> words = words_of(code.substr(0, code.find('(')));
  if (words.size() < 3 || words[0] != "create" || words[1] != "table") return std::nullopt;
  SchemaTable table;
  table.name = words.back();  // after any IF NOT EXISTS
  for (const std::string& item : bracketed_items(code)) read_item(item, table);
  table.create_statement = statement;
  return table;
}

// The table an INSERT fills, or empty.
std::string inserted_table(const std::string& code) {
  const std::vector<std::string> words = words_of(code.substr(0, code.find('(')));
  if (words.size() >= 3 && words[0] == "insert" && words[1] == "into") return words[2];
  return "";
}

}  // namespace

CompanySchema read_company_schema(std::string_view utf8_script) {
  CompanySchema schema;
  // Conversion comes before splitting, so create_statement and first_rows already hold
  // Windows-1252 text for the server.
  for (const std::string& statement : db::split_statements(platform::utf8_to_ansi(std::string(utf8_script)))) {
    const std::string code = code_only(statement);
    if (auto table = read_create_table(code, statement)) {
      schema.tables.push_back(std::move(*table));
      continue;
    }
    const std::string filled = inserted_table(code);
    const auto owner = std::find_if(schema.tables.begin(), schema.tables.end(),
                                    [&filled](const SchemaTable& t) { return t.name == filled; });
    // An INSERT is matched only against tables read before it, so one that comes ahead of its
    // CREATE TABLE in the script ends up unrecognised.
    if (!filled.empty() && owner != schema.tables.end()) owner->first_rows.push_back(statement);
    else schema.unrecognised.push_back(statement);
  }
  return schema;
}

const CompanySchema& company_schema() {
  // Read once, on first use, and shared afterwards.
  static const CompanySchema schema = read_company_schema(company_schema_text());
  return schema;
}

}  // namespace admin
