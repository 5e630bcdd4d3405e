// Heavy-water (D2O) properties of the legacy tables, for programs that embed them: each
// function returns, bit for bit, the 32-bit value the d2o console program computes for the same
// arguments, and reports a failure as a d2o::Error exception where the program would print its
// fatal-error report and end.
//
// Units, as in the tables: temperature T in K (the tables show degrees Celsius, T - 273.15),
// pressure P in kPa, density in kg/m3, specific volume in m3/kg, enthalpy and internal energy in
// kJ/kg, entropy in kJ/(kg K). Arguments and results are 32-bit floats; a double argument is
// rounded to the nearest float on the way in.
//
// Ranges, and what happens outside them. The saturation curve runs from 276.949 K to 643.89 K
// (0.66007 kPa to 21660 kPa). Single-phase states need 0 < P <= 21660.1 kPa and T on the
// saturation curve's range. Outside these ranges every function throws d2o::Error with the code,
// message and diagnostic the program would have printed; each function's comment gives its own.
// An argument that is not a finite number (NaN or an infinity) is refused before any routine is
// asked, as ErrorKind::invalid_argument; so is a single-phase state with P <= 0, with the
// program's no-guess error, never an answer remembered from no computation.
// Within about half a kelvin of the critical temperature, where P is within a few millionths of
// the saturation pressure (the saturated states themselves included), the density iteration may
// fail to converge: code 2104 with the diagnostic "*** NO CONVERGENCE IN RHOD2O SUBR *** ...".
//
// After an error the library is fully usable: the calling thread's remembered values are cleared,
// so no later call answers from a value remembered by the failed one.
//
// Threads: the routines remember the arguments and result of their last call and answer an
// identical repeat without computing. These remembered values, like the capture of the
// diagnostic lines, are kept per calling thread: calls on different threads are independent and
// may run at the same time, each seeing only its own thread's history. The results do not depend
// on that history. Each call clears the calling thread's pending floating-point exception flags.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

// Every declaration below is part of the shared library's interface: exported from it.
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif
namespace d2o {

// Why a call failed.
enum class ErrorKind {
  temperature_out_of_range,  // outside the saturation curve, or the formulation's range
  pressure_out_of_range,     // outside the tables' range (not above 0, above 21660.1 kPa, or off
                             // the saturation curve), or the formulation's range
  no_starting_density,       // the density solver has no start for a state a saturated-state
                             // property needs (the liquid at the critical temperature and just
                             // below it)
  no_convergence,            // the density iteration, or an iteration of the formulation, did
                             // not converge
  no_phase,                  // the formulation: the phase asked for does not exist at the state
  solid_phase,               // the formulation: the state is solid, on the far side of a melting
                             // curve or below the sublimation curve
  floating_point,            // a floating-point condition of the arithmetic (division by zero,
                             // overflow, invalid operation) no refusal explains
  invalid_argument,          // an argument that is not a finite number, or a derivative whose
                             // quantities held and varied cannot vary apart (the same, rho and v)
};

// The name of a kind as written in the enumeration, for example "temperature_out_of_range".
const char* to_string(ErrorKind kind);

// The quantity a refusal refused.
enum class Quantity : std::uint8_t {
  none,  // no single quantity: no convergence, a floating-point condition, no phase
  temperature,
  pressure,
  density,
  enthalpy,
  entropy,
  vapour_fraction,
  internal_energy,
};

// The name of a quantity as written in the enumeration, for example "vapour_fraction".
const char* to_string(Quantity quantity);

// What a refusal refused, as data: the quantity, the value refused (the argument, or the value a
// computation reached, such as the saturation temperature estimate of a pressure) and the limit
// it passed, in the units of the functions (K, kPa, kg/m3, kJ/kg, kJ/(kg K), the vapour
// fraction 1). value and limit are NaN where there is none (quantity none; limit NaN for an
// argument that is not finite).
struct Refusal {
  Quantity quantity = Quantity::none;
  double value = std::numeric_limits<double>::quiet_NaN();
  double limit = std::numeric_limits<double>::quiet_NaN();
};

// The ice of a state the modern formulation refuses as solid (ErrorKind::solid_phase).
enum class Ice : std::uint8_t {
  none,  // no ice named: not a solid refusal, or one of a state found by a flash
  ih,
  iii,
  v,
  vi,
};

// "Ih", "III", "V", "VI", or "" for none.
const char* ice_name(Ice ice);

// What a solid refusal found, as data: the ice, the temperature of the state and the pressures
// of the curves that bound the fluid there, in K and kPa. A state below the sublimation pressure
// of ice Ih has only the sublimation pressure below 254.415 K, and the melting pressure of ice Ih
// beside it above; a state above an upper melting curve (ice III, V, VI) has only its melting
// pressure. NaN where there is none; refusal() holds the pressure refused and the curve's
// pressure it passed.
struct Solid {
  Ice ice = Ice::none;
  double temperature = std::numeric_limits<double>::quiet_NaN();
  double sublimation_pressure = std::numeric_limits<double>::quiet_NaN();
  double melting_pressure = std::numeric_limits<double>::quiet_NaN();
};

// A state the library cannot compute. kind() says why; what() says it in words with the
// numbers and units, for example "temperature 200 K is below the saturation curve's lower end,
// 276.949 K". code(), message() and status() are those of the program's fatal report, for
// example 2105 "LN of non-positive argument " (a temperature outside the saturation curve), 2104
// "SQRT of negative argument " (no density), 2133 "negative REAL to REAL power "; status is 0
// for these floating-point errors. An argument that is not a finite number gives 2136 "REAL
// Indefinite (uninitialized or previous error)". diagnostic() holds the non-empty lines the
// program writes before the report, joined by "\n", for example
// "*** TEMP.   700.00 DEG. K OUT OF RANGE IN PSD2O ***", or "" when it writes none. The modern
// formulation (d2o/iapws2017.h) throws it with code 0, its message as what(). refusal() gives
// what was refused as numbers, for example {temperature, 200, 276.949}; solid() the ice of a
// solid state.
class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& reason, std::uint16_t code, const std::string& message,
        std::uint16_t status, const std::string& diagnostic, const Refusal& refusal = {},
        const Solid& solid = {});
  ~Error() override;

  ErrorKind kind() const { return kind_; }
  const Refusal& refusal() const { return refusal_; }
  const Solid& solid() const { return solid_; }
  std::uint16_t code() const { return code_; }
  const std::string& message() const { return message_; }
  std::uint16_t status() const { return status_; }
  const std::string& diagnostic() const { return diagnostic_; }

 private:
  ErrorKind kind_;
  std::uint16_t code_;
  std::string message_;
  std::uint16_t status_;
  std::string diagnostic_;
  Refusal refusal_;
  Solid solid_;
};

// Saturation pressure, kPa, at T in K, 276.949 <= T <= 643.89 (exactly 21660 at 643.89).
// Below or above: code 2105 after the diagnostic "*** TEMP. ... DEG. K OUT OF RANGE IN PSD2O ***";
// at the float 643.8901 just above 643.89: code 2133 without a diagnostic.
float saturation_pressure(float T);

// Saturation temperature, K, at P in kPa, from 0.66007 kPa (276.949 K) to 21660 kPa (643.89 K).
// P <= 0: code 2105 without a diagnostic. Below 0.66007 kPa or above 21660 kPa: an estimate of
// the inverse leaves the saturation curve, code 2105 after the out-of-range diagnostic showing
// that estimate (2133 without a diagnostic a few thousandths of a kPa above 21660).
float saturation_temperature(float P);

// Density, kg/m3, of the compressed liquid (P above the saturation pressure at T) or of the
// superheated vapour (P at or below it), 0 < P <= 21660.1 kPa, 276.949 <= T <= 643.89 K.
// P <= 0 or P > 21660.1: code 2104 after the diagnostic "*** NO GUESS IN RHOD2O SUBR ***
// P(KPa),T(K)=" and a line with P and T. T outside the saturation curve: as
// saturation_pressure(T) (T above 1073.16 K gives the no-guess diagnostic instead).
float density(float P, float T);

// Specific internal energy, kJ/kg, at P in kPa and T in K; the range and errors of density().
float internal_energy(float P, float T);

// Specific enthalpy, kJ/kg, at P in kPa and T in K; the range and errors of density().
float enthalpy(float P, float T);

// Specific entropy, kJ/(kg K), at P in kPa and T in K; the range and errors of density().
float entropy(float P, float T);

// Specific volumes, m3/kg, and specific enthalpies, kJ/kg, of saturated liquid and of saturated
// vapour at T in K, 276.949 <= T < 643.89 (saturated_liquid_*) or <= 643.89 (saturated_vapour_*).
// Below 591 K (the liquid volume: from 280 K to 591 K) they come from closed-form correlations,
// elsewhere from the equation of state just off the saturation pressure. T outside the
// saturation curve: as saturation_pressure(T). The liquid at 643.89 K and just below, where
// 1.00001 times the saturation pressure exceeds 21660.1 kPa: code 2104 after the no-guess
// diagnostic.
float saturated_liquid_volume(float T);
float saturated_vapour_volume(float T);
float saturated_liquid_enthalpy(float T);
float saturated_vapour_enthalpy(float T);

// One row of a saturation table, in the precision of its formulation: Real is float here and
// double in d2o::iapws2017. Internal energies u = h - P v.
template <class Real>
struct BasicSaturationRow {
  Real temperature;             // K
  Real pressure;                // kPa
  Real liquid_volume;           // m3/kg
  Real vapour_volume;           // m3/kg
  Real liquid_enthalpy;         // kJ/kg
  Real vapour_enthalpy;         // kJ/kg
  Real liquid_internal_energy;  // kJ/kg
  Real vapour_internal_energy;  // kJ/kg
};
using SaturationRow = BasicSaturationRow<float>;

// The row of the temperature-based saturation table at T in K: pressure saturation_pressure(T)
// and the saturated-state properties at T. Range and errors of saturated_liquid_volume(T).
SaturationRow saturation_row_by_temperature(float T);

// The row of the pressure-based saturation table at P in kPa: temperature
// saturation_temperature(P), the saturated-state properties there, u = h - P v with the given P.
// Range and errors of saturation_temperature(P), and near 21660 kPa those of the liquid.
SaturationRow saturation_row_by_pressure(float P);

// One row of the single-phase table at a fixed pressure, in the precision of its formulation.
template <class Real>
struct BasicSinglePhaseRow {
  Real temperature;      // K
  Real volume;           // m3/kg, 1 / density
  Real enthalpy;         // kJ/kg
  Real internal_energy;  // kJ/kg
  Real entropy;          // kJ/(kg K)
};
using SinglePhaseRow = BasicSinglePhaseRow<float>;

// The row of the single-phase table at P in kPa and T in K; the range and errors of density().
SinglePhaseRow single_phase_row(float P, float T);

}  // namespace d2o
#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

// The modern formulation beside it, so that <d2o/d2o.h> is the one header to include.
#include "d2o/iapws2017.h"
