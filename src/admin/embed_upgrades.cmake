# cmake -DOUTPUT=file.cpp "-DINPUTS=a.sql;b.sql" -P embed_upgrades.cmake
# Writes a source file whose function lists the upgrade scripts (name and text) in the order of
# their names, so that the program carries the statements the package ships beside it.
list(SORT INPUTS)
set(entries "")
foreach(input IN LISTS INPUTS)
  file(READ ${input} text)
  string(FIND "${text}" ")horalis\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${input} holds the raw string's closing delimiter")
  endif()
  get_filename_component(name ${input} NAME)
  string(APPEND entries "      {\"${name}\", R\"horalis(${text})horalis\"},\n")
endforeach()
file(WRITE ${OUTPUT}.new "// Made by the build from the upgrade files of src/db; do not edit.\n#include \"admin/upgrade_scripts.h\"\n\nnamespace admin {\n\nconst std::vector<UpgradeScript>& upgrade_scripts() {\n  static const std::vector<UpgradeScript> scripts = {\n${entries}  };\n  return scripts;\n}\n\n}  // namespace admin\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
