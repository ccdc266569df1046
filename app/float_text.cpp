#include "app/float_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A float needs at most 9 significant digits to read back exactly.
constexpr int kMaxDigits = 9;

// The exponent in to_chars' scientific form: a sign and at least two digits.
std::string ExponentText(int exponent) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  std::string text = exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) text += '0';
  text += std::to_string(magnitude);
  return text;
}

// `digits` (no leading or trailing zeros) times 10^(exponent - digits + 1)
// of the float `magnitude`. A whole number is written with all its own
// digits, as printf's %.0f writes it: to_chars' fixed form is printf's with
// the fewest decimals that read back.
std::string FixedText(const std::string& digits, int exponent, float magnitude) {
  const int count = static_cast<int>(digits.size());
  if (exponent < 0) {
    std::string text = "0.";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
    return text;
  }
  if (exponent + 1 >= count) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(magnitude));
    return buffer;
  }
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

std::string ScientificText(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  text += ExponentText(exponent);
  return text;
}

}  // namespace

std::string ShortestFloatText(float value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0.0f) return sign + "0";
  // The fewest significant digits that read back as the same float, taken
  // from the scientific form "d.ddde+XX".
  char buffer[48];
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1,
                  static_cast<double>(std::fabs(value)));
    if (std::strtof(buffer, nullptr) != std::fabs(value)) continue;
    const std::string text(buffer);
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
      if (text[i] != '.') digits += text[i];
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int exponent = std::atoi(text.c_str() + e + 1);
    // The shorter of the two forms; fixed when they are as long.
    const std::string fixed = FixedText(digits, exponent, std::fabs(value));
    const std::string scientific = ScientificText(digits, exponent);
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
  }
  return sign + "nan";  // not reached: 9 digits always read back
}
