// The functions of d2o.iapws2017: the C++ API's functions of d2o/iapws2017.h, each taking
// scalars or NumPy arrays (broadcast together) for its arguments, by python/vectorized.h, and
// the classes of their results, by python/descriptions.h.
#include "python/iapws2017_functions.h"

#include <pybind11/pybind11.h>

#include <array>
#include <iterator>
#include <string>
#include <utility>

#include "d2o/iapws2017.h"
#include "python/arguments.h"
#include "python/descriptions.h"
#include "python/fields.h"
#include "python/vectorized.h"

namespace py = pybind11;

namespace {

namespace modern = d2o::iapws2017;

constexpr python::Words kWords = python::Words::number_or_array;

// The name of a function of d2o.iapws2017, for the messages of its arguments.
std::string qualified(const char* name) {
  return std::string("d2o.iapws2017.") + name;
}

// form=, passed through as given: a ViscosityForm, else TypeError.
struct FormTag {
  static constexpr auto name = py::detail::make_caster<modern::ViscosityForm>::name;
};
using FormArgument = python::Given<FormTag>;

// form=: a ViscosityForm, else TypeError.
modern::ViscosityForm viscosity_form(py::handle form, const std::string& function) {
  if (!py::isinstance<modern::ViscosityForm>(form))
    throw py::type_error(function +
                         "() argument 'form' must be a d2o.iapws2017.ViscosityForm, not " +
                         Py_TYPE(form.ptr())->tp_name);
  return form.cast<modern::ViscosityForm>();
}

// The pairs state() takes, by their keywords in the order written here.
struct Pair {
  const char* first;
  const char* second;
  modern::Pair pair;
};
const Pair kPairs[] = {
    {"p", "T", modern::Pair::pT}, {"T", "rho", modern::Pair::Trho},
    {"p", "h", modern::Pair::ph}, {"p", "s", modern::Pair::ps},
    {"p", "u", modern::Pair::pu}, {"rho", "u", modern::Pair::rhou},
    {"h", "s", modern::Pair::hs}, {"p", "x", modern::Pair::px},
    {"T", "x", modern::Pair::Tx},
};

// The pair of keywords inputs holds, or TypeError naming the function (its short name).
const Pair& given_pair(const py::dict& inputs, const char* name) {
  for (const Pair& pair : kPairs)
    if (inputs.size() == 2 && inputs.contains(pair.first) && inputs.contains(pair.second))
      return pair;
  std::string pairs;
  for (std::size_t k = 0; k < std::size(kPairs); ++k)
    pairs += std::string(k == 0                       ? ""
                         : k + 1 == std::size(kPairs) ? " or "
                                                      : ", ") +
             "(" + kPairs[k].first + ", " + kPairs[k].second + ")";
  throw py::type_error(std::string(name) + "() takes one pair of keywords: " + pairs);
}

// transport=: a bool, else TypeError.
modern::Properties properties_asked(py::handle transport, const std::string& function) {
  if (!PyBool_Check(transport.ptr()))
    throw py::type_error(function + "() argument 'transport' must be a bool, not " +
                         Py_TYPE(transport.ptr())->tp_name);
  return transport.ptr() == Py_True ? modern::Properties::all : modern::Properties::thermodynamic;
}

py::object state(const py::kwargs& given) {
  static const std::string function = qualified("state");
  py::object errors = py::str("raise");
  modern::ViscosityForm form = modern::ViscosityForm::full;
  modern::Properties properties = modern::Properties::all;
  py::dict inputs;
  for (const auto& [key, value] : given) {
    const std::string name = key.cast<std::string>();
    if (name == "errors") {
      errors = py::reinterpret_borrow<py::object>(value);
    } else if (name == "form") {
      form = viscosity_form(value, function);
    } else if (name == "transport") {
      properties = properties_asked(value, function);
    } else {
      inputs[key] = value;
    }
  }
  const Pair& pair = given_pair(inputs, "state");
  const modern::Pair chosen = pair.pair;
  const py::object first = inputs[pair.first], second = inputs[pair.second];
  return python::vectorized<2>(function.c_str(), {pair.first, pair.second}, {first, second}, errors,
                               kWords, [chosen, properties, form](const std::array<double, 2>& x) {
                                 return modern::state(chosen, x[0], x[1], properties, form);
                               });
}

// The quantities of derivative(), by their names in State.
constexpr std::pair<const char*, modern::Variable> kVariables[] = {
    {"p", modern::Variable::p}, {"T", modern::Variable::T}, {"rho", modern::Variable::rho},
    {"v", modern::Variable::v}, {"u", modern::Variable::u}, {"h", modern::Variable::h},
    {"s", modern::Variable::s}};

// The quantity an argument of derivative() names: a str among kVariables, else ValueError (a
// str) or TypeError.
modern::Variable variable_named(py::handle given, const char* argument) {
  const std::string function = qualified("derivative");
  const char* expected = "'p', 'T', 'rho', 'v', 'u', 'h' or 's'";
  if (!py::isinstance<py::str>(given))
    throw py::type_error(function + "() argument '" + argument + "' must be one of " + expected +
                         ", not " + Py_TYPE(given.ptr())->tp_name);
  const std::string name = given.cast<std::string>();
  for (const auto& [each, variable] : kVariables)
    if (name == each) return variable;
  throw py::value_error(function + "() argument '" + argument + "' must be one of " + expected +
                        ", not " + std::string(py::repr(given)));
}

py::object derivative(const py::object& of_given, const py::object& with_respect_to_given,
                      const py::object& holding_given, const py::kwargs& given) {
  static const std::string function = qualified("derivative");
  const modern::Variable of = variable_named(of_given, "of");
  const modern::Variable with_respect_to = variable_named(with_respect_to_given, "with_respect_to");
  const modern::Variable holding = variable_named(holding_given, "holding");
  const auto density = [](modern::Variable x) {
    return x == modern::Variable::rho || x == modern::Variable::v;
  };
  if (with_respect_to == holding || (density(with_respect_to) && density(holding)))
    throw py::value_error(function + "(): " + modern::variable_name(with_respect_to) +
                          " cannot vary while " + modern::variable_name(holding) + " is held");
  py::object errors = py::str("raise");
  py::dict inputs;
  for (const auto& [key, value] : given) {
    if (key.cast<std::string>() == "errors")
      errors = py::reinterpret_borrow<py::object>(value);
    else
      inputs[key] = value;
  }
  const Pair& pair = given_pair(inputs, "derivative");
  const modern::Pair chosen = pair.pair;
  const py::object first = inputs[pair.first], second = inputs[pair.second];
  return python::vectorized<2>(
      function.c_str(), {pair.first, pair.second}, {first, second}, errors, kWords,
      [chosen, of, with_respect_to, holding](const std::array<double, 2>& x) {
        return modern::derivative(
            modern::state(chosen, x[0], x[1], modern::Properties::thermodynamic), of,
            with_respect_to, holding);
      });
}

py::object saturation_derivatives(const py::object& T, const py::object& p,
                                  python::ErrorsArgument errors) {
  static const std::string function = qualified("saturation_derivatives");
  if (T.is_none() == p.is_none())
    throw py::type_error("saturation_derivatives() takes either T or p");
  if (!T.is_none())
    return python::vectorized<1>(
        function.c_str(), {"T"}, {T}, errors.value, kWords, [](const std::array<double, 1>& x) {
          return modern::saturation_derivatives(modern::saturation_by_temperature(x[0]));
        });
  return python::vectorized<1>(
      function.c_str(), {"p"}, {p}, errors.value, kWords, [](const std::array<double, 1>& x) {
        return modern::saturation_derivatives(modern::saturation_by_pressure(x[0]));
      });
}

py::object saturation(const py::object& T, const py::object& p, python::ErrorsArgument errors,
                      FormArgument form_given) {
  static const std::string function = qualified("saturation");
  if (T.is_none() == p.is_none()) throw py::type_error("saturation() takes either T or p");
  const modern::ViscosityForm form = viscosity_form(form_given.value, function);
  if (!T.is_none())
    return python::vectorized<1>(function.c_str(), {"T"}, {T}, errors.value, kWords,
                                 [form](const std::array<double, 1>& x) {
                                   return modern::saturation_by_temperature(x[0], form);
                                 });
  return python::vectorized<1>(function.c_str(), {"p"}, {p}, errors.value, kWords,
                               [form](const std::array<double, 1>& x) {
                                 return modern::saturation_by_pressure(x[0], form);
                               });
}

// The transport functions: viscosity (with its form), thermal conductivity and surface tension.
void bind_transport(python::Module& module) {
  py::module_& m = module.scope;
  m.def(
      "viscosity",
      [](py::object T, py::object rho, FormArgument form_given, python::ErrorsArgument errors) {
        static const std::string function = qualified("viscosity");
        const modern::ViscosityForm form = viscosity_form(form_given.value, function);
        return python::vectorized<2>(
            function.c_str(), {"T", "rho"}, {T, rho}, errors.value, kWords,
            [form](const std::array<double, 2>& x) { return modern::viscosity(x[0], x[1], form); });
      },
      py::arg("T"), py::arg("rho"), py::arg("form") = modern::ViscosityForm::full, py::kw_only(),
      py::arg("errors") = "raise",
      "Viscosity, uPa s (micropascal seconds), at T in K and rho in kg/m3, IAPWS R17-20 (form "
      "ViscosityForm.industrial: without the critical term); rho = 0 gives the dilute-gas "
      "limit. Valid above the melting curve to 775 K at P <= 100 MPa, to 473 K at P <= 200 MPa, "
      "to 373 K at P <= 960 MPa; extrapolated beyond.");
  python::def_vectorized(
      module, "thermal_conductivity", modern::thermal_conductivity, {"T", "rho"},
      "Thermal conductivity, mW/(m K), at T in K and rho in kg/m3, IAPWS R18-21 with its full "
      "critical enhancement; rho = 0 gives the dilute-gas limit. Valid above the melting curve "
      "to 825 K at P <= 250 MPa; extrapolated beyond.");
  python::def_vectorized(
      module, "surface_tension", modern::surface_tension, {"T"},
      "Surface tension, mN/m, at T in K, IAPWS R5-85(1994), from the triple point up to the "
      "critical temperature 643.847 K (where it is 0); above it, or at T <= 0: d2o.Error.");
}

}  // namespace

void bind_iapws2017_functions(py::module_& m) {
  py::enum_<modern::ViscosityForm>(
      m, "ViscosityForm",
      "Which viscosity: full (the default, IAPWS R17-20 with its critical term mu2) or "
      "industrial (mu2 = 1, as the release recommends for industrial use).")
      .value("full", modern::ViscosityForm::full)
      .value("industrial", modern::ViscosityForm::industrial);
  python::bind_class<modern::State>(m);
  python::bind_class<modern::Saturation>(m);
  python::bind_class<modern::HelmholtzPart>(m);
  python::bind_class<modern::ReducedHelmholtz>(m);
  python::bind_class<modern::SaturationDerivatives>(m);
  python::Module module{m, "d2o.iapws2017.", kWords};

  m.def("state", &state,
        "The State given by one pair of keywords: p (kPa) with T (K), h (kJ/kg), s "
        "(kJ/(kg K)), u (kJ/kg) or x (vapour mass fraction), T with rho (kg/m3) or x, rho "
        "with u, or h with s; errors='ignore' to get NaN instead of d2o.Error; "
        "transport=False for the thermodynamic properties alone (mu, k, nu, a, Pr NaN); "
        "form=ViscosityForm.industrial for the viscosity without its critical "
        "term. On arrays: a namespace of arrays with the State's attributes.");
  m.def("saturation", &saturation, py::kw_only(), py::arg("T") = py::none(),
        py::arg("p") = py::none(), py::arg("errors") = "raise",
        py::arg("form") = modern::ViscosityForm::full,
        "The Saturation at T (K) or p (kPa); form as state(). On arrays: a namespace of "
        "arrays.");
  m.def("derivative", &derivative, py::arg("of"), py::arg("with_respect_to"), py::arg("holding"),
        "derivative(of, with_respect_to, holding, *, errors='raise', **pair): the first "
        "partial derivative (d of / d with_respect_to) at constant holding, each one of 'p', "
        "'T', 'rho', 'v', 'u', 'h', 's', of the State the pair of keywords gives (as state()), "
        "in the units of the two quantities (for example ('h', 'p', 'T') in (kJ/kg)/kPa), in "
        "closed form from the formulation. A two-phase state (0 < x < 1) has none: d2o.Error "
        "(saturation_derivatives() gives the slopes along the saturation curve); "
        "errors='ignore' gives NaN instead. The quantities held and varied must be independent "
        "(not the same, nor rho and v), else ValueError. On arrays: an array.");
  m.def("saturation_derivatives", &saturation_derivatives, py::kw_only(), py::arg("T") = py::none(),
        py::arg("p") = py::none(), py::arg("errors") = "raise",
        "The SaturationDerivatives at T (K) or p (kPa): the slopes along the saturation curve, "
        "by Clausius-Clapeyron from the two phases. On arrays: a namespace of arrays.");
  python::def_vectorized(module, "helmholtz", modern::reduced_helmholtz, {"T", "rho"},
                         "The ReducedHelmholtz energy at T (K) and rho (kg/m3).");
  python::def_vectorized(module, "saturation_pressure", modern::saturation_pressure, {"T"},
                         "Saturation pressure, kPa, at T in K.");
  python::def_vectorized(module, "saturation_temperature", modern::saturation_temperature, {"p"},
                         "Saturation temperature, K, at p in kPa.");
  python::def_vectorized(
      module, "density", modern::density, {"p", "T"},
      "Density, kg/m3, of the stable phase at p in kPa and T in K (the vapour on the "
      "saturation curve itself; one supercritical root from 643.847 K up).");
  python::def_vectorized(
      module, "internal_energy", modern::internal_energy, {"p", "T"},
      "Specific internal energy, kJ/kg, of the stable phase at p in kPa and T in K.");
  python::def_vectorized(module, "enthalpy", modern::enthalpy, {"p", "T"},
                         "Specific enthalpy, kJ/kg, of the stable phase at p in kPa and T in K.");
  python::def_vectorized(
      module, "entropy", modern::entropy, {"p", "T"},
      "Specific entropy, kJ/(kg K), of the stable phase at p in kPa and T in K.");
  python::def_vectorized(module, "saturated_liquid_volume", modern::saturated_liquid_volume, {"T"},
                         "Specific volume of saturated liquid, m3/kg, at T in K.");
  python::def_vectorized(module, "saturated_vapour_volume", modern::saturated_vapour_volume, {"T"},
                         "Specific volume of saturated vapour, m3/kg, at T in K.");
  python::def_vectorized(module, "saturated_liquid_enthalpy", modern::saturated_liquid_enthalpy,
                         {"T"}, "Specific enthalpy of saturated liquid, kJ/kg, at T in K.");
  python::def_vectorized(module, "saturated_vapour_enthalpy", modern::saturated_vapour_enthalpy,
                         {"T"}, "Specific enthalpy of saturated vapour, kJ/kg, at T in K.");
  python::def_vectorized(module, "saturation_row_by_temperature",
                         modern::saturation_row_by_temperature, {"T"},
                         "The SaturationRow at T in K.");
  python::def_vectorized(module, "saturation_row_by_pressure", modern::saturation_row_by_pressure,
                         {"p"}, "The SaturationRow at p in kPa.");
  python::def_vectorized(module, "single_phase_row", modern::single_phase_row, {"p", "T"},
                         "The SinglePhaseRow of the stable phase at p in kPa and T in K.");
  bind_transport(module);
}
