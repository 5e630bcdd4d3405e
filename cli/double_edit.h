// Fixed-width text fields of 64-bit values for the text tables of the IAPWS-2017 and comparison
// tables, in the manner of the interactive table's F edit: right-aligned, no zero before the
// decimal point, asterisks when the value does not fit.
#pragma once

namespace cli {

// The w characters of x with d decimals, correctly rounded: 0.0009048 with d = 7 is
// ".0009048", -0.05 with d = 2 is "-.05".
void edit_fixed(double x, int w, int d, char* out);

// The w characters of x as a mantissa with d decimals and a signed exponent of at least two
// digits: 1.5e-4 with d = 2 is "1.50e-04".
void edit_scientific(double x, int w, int d, char* out);

// The w characters of x with d decimals as edit_fixed writes them, or, where they do not fit, as
// a mantissa with as many decimals as fit (at most d) and an exponent, as edit_scientific writes
// it: asterisks only when not even that fits.
void edit_fitted(double x, int w, int d, char* out);

// The w characters of a field without a value: "n/a", right-aligned.
void edit_missing(int w, char* out);

}  // namespace cli
