// The public API over the ice curves of the IAPWS-2017 formulation: each checks its range of
// temperature, which the internal curves take on trust.
#include "d2o/iapws2017_ice.h"

#include <cmath>
#include <string>

#include "iapws/ice.h"

namespace d2o::iapws2017 {
namespace {

namespace formulation = ::formulation2017;

static_assert(formulation::min_vapour_temperature == sublimation_min_temperature &&
              formulation::min_liquid_temperature == melting_min_temperature &&
              formulation::max_ice_temperature == melting_max_temperature);
// The two enumerations name the same ices in the same order.
static_assert(static_cast<int>(formulation::Ice::ih) == static_cast<int>(Ice::Ih) &&
              static_cast<int>(formulation::Ice::iii) == static_cast<int>(Ice::III) &&
              static_cast<int>(formulation::Ice::v) == static_cast<int>(Ice::V) &&
              static_cast<int>(formulation::Ice::vi) == static_cast<int>(Ice::VI));

// Refuses T outside [low, high], K, for the curve named.
void require_on_curve(const char* curve, double T, double low, double high) {
  if (T >= low && T <= high) return;
  const std::string message =
      std::string("iapws2017: ") + curve + " temperature " + formulation::message_number(T) + " K" +
      (std::isfinite(T) ? " outside " + formulation::message_number(low) + " to " +
                              formulation::message_number(high) + " K"
                        : " is not a finite number");
  const ErrorKind kind =
      std::isfinite(T) ? ErrorKind::temperature_out_of_range : ErrorKind::invalid_argument;
  throw Error(kind, message, 0, message, 0, "",
              {Quantity::temperature, T, std::isfinite(T) ? (T < low ? low : high) : NAN});
}

}  // namespace

const char* ice_name(Ice ice) {
  return formulation::ice_name(static_cast<formulation::Ice>(ice));
}

double sublimation_pressure(double T) {
  require_on_curve("sublimation", T, sublimation_min_temperature, sublimation_max_temperature);
  return formulation::sublimation_pressure(T);
}

double melting_pressure_ih(double T) {
  require_on_curve("ice Ih melting", T, melting_min_temperature, sublimation_max_temperature);
  return formulation::melting_pressure_ih(T);
}

Melting upper_melting(double T) {
  require_on_curve("upper melting", T, melting_min_temperature, melting_max_temperature);
  const formulation::Melting melting = formulation::upper_melting(T);
  return {static_cast<Ice>(melting.ice), melting.p};
}

}  // namespace d2o::iapws2017
