/*
 * Loads the width table from the metrics file as signed 16-bit values and looks up one value per
 * family, style and character code.
 */
#include "pdf/font_metrics.h"

#include <fstream>
#include <iterator>

namespace pdf {

std::optional<std::string> FontWidths::load(const std::filesystem::path& file) {
  // Clearing first means any failed load leaves loaded() false.
  values_.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return "No se encuentra el archivo de fuentes " + file.string();
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t needed = kBytesPerFamily * kFamilies;
  // Bytes beyond the three families are ignored; fewer than needed is an error.
  if (bytes.size() < needed)
    return "El archivo de fuentes " + file.string() + " est\xE1 incompleto (" +
           std::to_string(bytes.size()) + " bytes de " + std::to_string(needed) + ")";
  values_.resize(kValuesPerFamily * kFamilies);
  for (std::size_t i = 0; i < values_.size(); ++i) {
    auto low = static_cast<unsigned char>(bytes[2 * i]);
    auto high = static_cast<unsigned char>(bytes[2 * i + 1]);
    // The low byte comes first and the result is reinterpreted as signed: bytes F4 01 give 500.
    values_[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
  }
  return std::nullopt;
}

int FontWidths::width(int family, unsigned char code, int style) const {
  if (values_.empty() || code < kFirstMeasuredCode || family < 0 || family >= kFamilies ||
      style < 0 || style >= kStylesPerFamily)
    return 0;
  // Example: family 1, code 65, style 1 reads value 896 + 33 * 4 + 1 = 1029.
  return values_[static_cast<std::size_t>(family) * kValuesPerFamily + metrics_index(code, style)];
}

}  // namespace pdf
