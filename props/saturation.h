// Liquid-vapour saturation curve of heavy water: saturation pressure from temperature (PSD2O)
// and its inverse (TSD2O). Temperatures in K, pressures in kPa, all 32-bit floats.
#pragma once

namespace props {

// The reduced temperature and the logarithm of the reduced pressure of the most recent PSD2O
// evaluation that passed the temperature gate; TSD2O reads them for its Newton derivative.
// Both start at 0.
struct SATLST {
  float theta = 0.0f;   // 1 - T/Tc
  float lambda = 0.0f;  // ln(p/pc)
};

// The calling thread's SATLST.
const SATLST& saturation_last();

// Saturation pressure, kPa, at T in K. Accepts 276.949 K <= T <= 643.8901 K; outside, writes
// the out-of-range diagnostic and ends the run with code 2105; at 643.8901 K itself the negative
// reduced temperature ends it with code 2133. Writes SATLST.
float PSD2O(float T);

// Saturation temperature, K, at P in kPa: an explicit first estimate and exactly three Newton
// steps on PSD2O. P <= 0 ends the run with code 2105; an estimate outside the range of PSD2O
// ends it there. Remembers nothing of its own (leaves SATLST as its last PSD2O call set it).
float TSD2O(float P);

}  // namespace props
