# cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=function -P embed_text.cmake
# Writes a source file whose function returns the input file's text, so that the program carries
# the very schema that the package ships beside it.
file(READ ${INPUT} text)
string(FIND "${text}" ")horalis\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's closing delimiter")
endif()
file(WRITE ${OUTPUT}.new "// Made by the build from ${INPUT}; do not edit.\n#include <string_view>\n\nnamespace admin {\n\nstd::string_view ${NAME}() {\n  return R\"horalis(${text})horalis\";\n}\n\n}  // namespace admin\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
