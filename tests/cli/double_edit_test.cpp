// The fields of 64-bit values in the text tables: right-aligned, correctly rounded, no zero
// before the decimal point, asterisks when the value does not fit, "n/a" for no value; the
// fitted edit of the differences turns to a mantissa and exponent instead of asterisks.
#include "cli/double_edit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

enum class Edit { fixed, scientific, fitted };

struct EditCase {
  Edit edit;
  double x;
  int w, d;
  const char* field;
};

const EditCase kCases[] = {
    {Edit::fixed, 0.0009048, 9, 7, " .0009048"},
    {Edit::fixed, -0.05, 7, 2, "   -.05"},
    {Edit::fixed, 613.456, 12, 1, "       613.5"},
    {Edit::fixed, 0.0, 5, 2, "  .00"},
    // 0.125 is exact in binary: the tie goes to the even digit.
    {Edit::fixed, 0.125, 6, 2, "   .12"},
    {Edit::fixed, 0.1251, 6, 2, "   .13"},
    // Exactly the width, then one character too many.
    {Edit::fixed, 21661.8, 8, 2, "21661.80"},
    {Edit::fixed, 21661.8, 7, 2, "*******"},
    {Edit::fixed, -1e300, 12, 1, "************"},
    {Edit::scientific, -1.5e-4, 9, 2, "-1.50e-04"},
    {Edit::scientific, 6.87e-5, 10, 2, "  6.87e-05"},
    {Edit::scientific, 0.0, 9, 2, " 0.00e+00"},
    {Edit::scientific, 1.5e100, 9, 2, "1.50e+100"},
    {Edit::scientific, -1.5e100, 9, 2, "*********"},
    // Fitted: the fixed field while it fits; then as many decimals of the mantissa as fit.
    {Edit::fitted, -1.475, 8, 3, "  -1.475"},
    {Edit::fitted, 9999.999, 8, 3, "9999.999"},
    {Edit::fitted, -1178.25, 8, 3, "-1.2e+03"},
    {Edit::fitted, 12345.678, 8, 3, "1.23e+04"},
    {Edit::fitted, 12345.678, 9, 4, "1.235e+04"},
    {Edit::fitted, -1e300, 8, 3, " -1e+300"},
    {Edit::fitted, -1e300, 6, 3, "******"},
};

TEST(DoubleEditTest, FieldsOfWidthW) {
  for (const EditCase& c : kCases) {
    std::string field(c.w, '?');
    if (c.edit == Edit::fixed)
      cli::edit_fixed(c.x, c.w, c.d, field.data());
    else if (c.edit == Edit::scientific)
      cli::edit_scientific(c.x, c.w, c.d, field.data());
    else
      cli::edit_fitted(c.x, c.w, c.d, field.data());
    EXPECT_EQ(field + ";", std::string(c.field) + ";")
        << static_cast<int>(c.edit) << " (fixed, scientific, fitted) " << c.x << " w=" << c.w
        << " d=" << c.d;
  }
}

TEST(DoubleEditTest, MissingValue) {
  for (const auto& [w, field] :
       {std::pair{7, "    n/a;"}, std::pair{3, "n/a;"}, std::pair{2, "**;"}}) {
    std::string text(w, '?');
    cli::edit_missing(w, text.data());
    EXPECT_EQ(text + ";", field);
  }
}

}  // namespace
