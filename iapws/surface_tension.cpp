// Surface tension of heavy water, IAPWS R5-85(1994) (temperatures on ITS-90).
#include "iapws/surface_tension.h"

#include <cmath>

#include "binary64/binary64.h"
#include "iapws/constants.h"
#include "iapws/error.h"

namespace formulation2017 {
namespace {

constexpr double b_sigma = 238.0;  // B, mN/m
constexpr double b = -0.639;
constexpr double mu = 1.25;

}  // namespace

double surface_tension(double T) {
  if (!(T > 0.0 && T <= critical_temperature))
    throw Error(ErrorKind::out_of_range,
                "surface tension at temperature " + message_number(T) +
                    " K: not above 0 and up to the critical temperature " +
                    message_number(critical_temperature) + " K",
                {Quantity::temperature, T, T > 0.0 ? critical_temperature : 0.0});
  const double tau = 1.0 - T / critical_temperature;
  return b_sigma * binary64::pow(tau, mu) * (1.0 + b * tau);
}

}  // namespace formulation2017
