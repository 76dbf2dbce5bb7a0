// The header template reader over arbitrary bytes: what it reads must save and read back the
// same, and drawing it must not fail.
#include <algorithm>
#include <cstdlib>

#include "pdf/header.h"
#include "pdf/template_file.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto items = pdf::decode_template({data, size});
  std::string again = pdf::encode_template(items);
  auto reread = pdf::decode_template({reinterpret_cast<const unsigned char*>(again.data()), again.size()});
  if (reread != items) std::abort();

  // Image items name files of this machine; the fuzzer must not go reading them.
  std::erase_if(items, [](const pdf::HeaderItem& item) { return item.kind == "PDFIMAGE"; });
  pdf::AREPORT report;
  report.headers = std::move(items);
  pdf::PDFDRAWHEADER(report);
  pdf::PDFMARGINS(report);
  return 0;
}
