// The JPEG header reader over arbitrary bytes: it must stay in bounds and describe only
// what the bytes hold.
#include <cstdlib>

#include "pdf/image_info.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  pdf::MemorySource source({data, size});
  auto info = pdf::jpeg_info(source);
  if (info && (info->width == 0 || info->height == 0 || info->data_length != size)) std::abort();
  return 0;
}
