// The TIFF header reader over arbitrary bytes: it must stay in bounds, end on directory
// loops, and never describe image data outside the file.
#include <cstdlib>

#include "pdf/image_info.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  pdf::MemorySource source({data, size});
  auto info = pdf::tiff_info(source);
  if (info && (info->data_offset > size || info->data_length > size - info->data_offset)) std::abort();
  return 0;
}
