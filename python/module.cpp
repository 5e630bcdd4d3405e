// The Python module d2o: the functions and rows of the C++ API (d2o/d2o.h, and d2o/iapws2017.h
// as the submodule d2o.iapws2017), with d2o::Error raised as the Python exception d2o.Error.
#include <pybind11/pybind11.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <utility>

#include "d2o/d2o.h"
#include "d2o/iapws2017.h"
#include "python/arguments.h"
#include "python/descriptions.h"
#include "python/iapws2017_functions.h"
#include "python/vectorized.h"

namespace py = pybind11;

namespace {

constexpr const char* kModuleDoc =
    "Heavy-water (D2O) properties of the legacy tables: each function returns the 32-bit value\n"
    "the d2o console program computes (as a Python float), and raises d2o.Error where the\n"
    "program would end with its fatal-error report. The modern standard, IAPWS-2017, is in the\n"
    "submodule d2o.iapws2017.\n\n"
    "Units: T in K, p in kPa, density in kg/m3, volume in m3/kg, enthalpy and internal energy in\n"
    "kJ/kg, entropy in kJ/(kg K). Arguments are rounded to 32-bit floats on the way in.\n\n"
    "Arguments, in both modules: a real number, that is a float or an int, a NumPy integer or\n"
    "floating scalar, or a 0-d array of one; or arrays of them (NumPy arrays, lists, of integer\n"
    "or floating dtype), broadcast together. A bool, a complex, a Decimal, a str, None or any\n"
    "other object is a TypeError naming the argument and its type; an int too large for a\n"
    "double (10**400) is an OverflowError. Both modules name the arguments p, T, rho, h, s, x;\n"
    "a function of these names that takes a pressure takes it as P too (a second overload,\n"
    "P being the spelling of earlier versions).\n\n"
    "Numbers and 0-d arrays alone give the result as ever: a Python float (the 32-bit value) or\n"
    "a row. An argument with a dimension gives a NumPy float32 array of the broadcast shape, or\n"
    "for a row a namespace of float32 arrays with the row's attribute names, computed without\n"
    "the GIL. An element that cannot be computed is NaN and, unless errors='ignore' is given,\n"
    "d2o.Error is raised for the first, its message beginning with its index, as in\n"
    "'at index (1,): '; errors='ignore' on numbers gives NaN (a row of NaNs) instead.\n\n"
    "The routines remember their last call per OS thread; results do not depend on that, and\n"
    "after an error the module is fully usable.";

constexpr const char* kErrorDoc =
    "A state the library cannot compute.\n\n"
    "str(error) says why in words, with the numbers and units, e.g. \"temperature 200 K is\n"
    "below the saturation curve's lower end, 276.949 K\".\n\n"
    "Attributes: kind (a d2o.ErrorKind, e.g. ErrorKind.temperature_out_of_range), code (the\n"
    "run-time error code of the program's report, e.g. 2105 for a temperature outside the\n"
    "saturation curve, 2104 when there is no density; 0 for a refusal of d2o.iapws2017),\n"
    "message (the report's message), status (0 for these errors), diagnostic (the lines the\n"
    "program writes before the report, joined by newlines, or ''), and what was refused as\n"
    "numbers: quantity ('temperature', 'pressure', 'density', 'enthalpy', 'entropy',\n"
    "'vapour_fraction', 'internal_energy', or None where no single quantity was refused), value\n"
    "(the value refused) and limit (the limit it passed), in the functions' units, NaN where "
    "none;\n"
    "and ice, the ice of a state d2o.iapws2017 refuses as solid ('Ih', 'III', 'V', 'VI'), else\n"
    "None.";

// The Python type of d2o.Error, kept for the life of the interpreter.
PyObject* error_type = nullptr;

void raise_error(const d2o::Error& error) {
  py::object instance = py::reinterpret_borrow<py::object>(error_type)(error.what());
  instance.attr("kind") = error.kind();
  instance.attr("code") = error.code();
  instance.attr("message") = error.message();
  instance.attr("status") = error.status();
  instance.attr("diagnostic") = error.diagnostic();
  const d2o::Refusal& refusal = error.refusal();
  instance.attr("quantity") = refusal.quantity == d2o::Quantity::none
                                  ? py::none()
                                  : py::object(py::str(d2o::to_string(refusal.quantity)));
  instance.attr("value") = refusal.value;
  instance.attr("limit") = refusal.limit;
  const d2o::Ice ice = error.solid().ice;
  instance.attr("ice") =
      ice == d2o::Ice::none ? py::none() : py::object(py::str(d2o::ice_name(ice)));
  PyErr_SetObject(error_type, instance.ptr());
}

// The row classes of one precision (python/descriptions.h).
template <class Real>
void bind_rows(py::module_& scope) {
  python::bind_class<d2o::BasicSaturationRow<Real>>(scope);
  python::bind_class<d2o::BasicSinglePhaseRow<Real>>(scope);
}

void bind_legacy(py::module_& m) {
  bind_rows<float>(m);
  python::Module legacy{m, "d2o.", python::Words::number};
  python::def_vectorized(
      legacy, "saturation_pressure", &d2o::saturation_pressure, {"T"},
      "Saturation pressure, kPa, at T in K, 276.949 <= T <= 643.89. Outside: d2o.Error 2105 "
      "with the out-of-range diagnostic (2133 at the float just above 643.89).");
  python::def_vectorized(
      legacy, "saturation_temperature", &d2o::saturation_temperature, {"p"},
      "Saturation temperature, K, at p in kPa, 0.66007 <= p <= 21660. p <= 0: d2o.Error 2105; "
      "outside the range: 2105 with the out-of-range diagnostic of an estimate.");
  python::def_vectorized(
      legacy, "density", &d2o::density, {"p", "T"},
      "Density, kg/m3, of the compressed liquid (p above the saturation pressure at T) or the "
      "superheated vapour, 0 < p <= 21660.1 kPa, 276.949 <= T <= 643.89 K. p outside: "
      "d2o.Error 2104 with the no-guess diagnostic; T outside: as saturation_pressure(T).");
  python::def_vectorized(
      legacy, "internal_energy", &d2o::internal_energy, {"p", "T"},
      "Specific internal energy, kJ/kg, at p in kPa and T in K; range and errors of density.");
  python::def_vectorized(
      legacy, "enthalpy", &d2o::enthalpy, {"p", "T"},
      "Specific enthalpy, kJ/kg, at p in kPa and T in K; range and errors of density.");
  python::def_vectorized(
      legacy, "entropy", &d2o::entropy, {"p", "T"},
      "Specific entropy, kJ/(kg K), at p in kPa and T in K; range and errors of density.");
  python::def_vectorized(
      legacy, "saturated_liquid_volume", &d2o::saturated_liquid_volume, {"T"},
      "Specific volume of saturated liquid, m3/kg, at T in K, 276.949 <= T < 643.89. Outside: "
      "as saturation_pressure(T); at 643.89 K and just below: d2o.Error 2104.");
  python::def_vectorized(
      legacy, "saturated_vapour_volume", &d2o::saturated_vapour_volume, {"T"},
      "Specific volume of saturated vapour, m3/kg, at T in K, 276.949 <= T <= 643.89. Outside: "
      "as saturation_pressure(T).");
  python::def_vectorized(
      legacy, "saturated_liquid_enthalpy", &d2o::saturated_liquid_enthalpy, {"T"},
      "Specific enthalpy of saturated liquid, kJ/kg, at T in K, 276.949 <= T < 643.89. Outside: "
      "as saturation_pressure(T); at 643.89 K and just below: d2o.Error 2104.");
  python::def_vectorized(
      legacy, "saturated_vapour_enthalpy", &d2o::saturated_vapour_enthalpy, {"T"},
      "Specific enthalpy of saturated vapour, kJ/kg, at T in K, 276.949 <= T <= 643.89. "
      "Outside: as saturation_pressure(T).");
  python::def_vectorized(
      legacy, "saturation_row_by_temperature", &d2o::saturation_row_by_temperature, {"T"},
      "The SaturationRow of the temperature-based table at T in K; range and errors of "
      "saturated_liquid_volume.");
  python::def_vectorized(
      legacy, "saturation_row_by_pressure", &d2o::saturation_row_by_pressure, {"p"},
      "The SaturationRow of the pressure-based table at p in kPa (internal energies with this "
      "p); range and errors of saturation_temperature.");
  python::def_vectorized(
      legacy, "single_phase_row", &d2o::single_phase_row, {"p", "T"},
      "The SinglePhaseRow of the single-phase table at p in kPa and T in K; range and errors "
      "of density.");
}

void bind_iapws2017(py::module_& m) {
  py::module_ sub = m.def_submodule(
      "iapws2017",
      "Heavy-water properties of the IAPWS Formulation 2017 (IAPWS R16-17(2018)) in double\n"
      "precision: the functions and rows of d2o, same names and units, and state(), which\n"
      "gives every property (p, T, rho, v, u, h, s, cv, cp, w, phase, x) from any of the pairs\n"
      "(p, T), (T, rho), (p, h), (p, s), (p, u), (rho, u), (h, s), (p, x), (T, x). Energies and\n"
      "entropies refer to the formulation's reference state (u = s = 0 for the saturated liquid\n"
      "at the triple point), not to that of the legacy tables.\n\n"
      "Transport properties, on every State and as functions: viscosity mu in uPa s (IAPWS\n"
      "R17-20), thermal conductivity k in mW/(m K) (IAPWS R18-21), kinematic viscosity nu and\n"
      "thermal diffusivity a in mm2/s, the Prandtl number Pr, surface tension sigma in mN/m\n"
      "(IAPWS R5-85(1994), up to the critical temperature, refused above it).\n\n"
      "Every function takes real numbers, as d2o does, or arrays of them (NumPy arrays, lists,\n"
      "of integer or floating dtype), broadcast together. Numbers and 0-d arrays alone give a\n"
      "scalar result (a float or an object), as NumPy gives for 0-d arrays; an argument with a\n"
      "dimension gives arrays. On arrays the elements are computed without the GIL; one that\n"
      "cannot be computed is NaN and, unless errors='ignore' is given, d2o.Error is raised for\n"
      "the first, naming its index. errors is 'raise' or 'ignore' (another str: ValueError,\n"
      "anything else: TypeError).\n\n"
      "Range: liquid down to the melting curves (to 254.415 K), vapour down to the sublimation\n"
      "curve (to 210 K), up to 825 K and 1.2e6 kPa; saturation from 276.969 K to 0.1 mK below\n"
      "the critical temperature 643.847 K. Outside it, on the solid side of a melting or the\n"
      "sublimation curve (the message names the ice), or when an iteration fails: d2o.Error\n"
      "with code 0 and a message saying what was refused.");
  bind_rows<double>(sub);
  bind_iapws2017_functions(sub);
  // So that `import d2o.iapws2017` finds it too.
  py::module_::import("sys").attr("modules")["d2o.iapws2017"] = sub;
}

}  // namespace

PYBIND11_MODULE(d2o, m) {
  m.doc() = kModuleDoc;
  m.attr("__version__") = D2O_VERSION;
  error_type = PyErr_NewExceptionWithDoc("d2o.Error", kErrorDoc, nullptr, nullptr);
  if (!error_type) throw py::error_already_set();
  m.add_object("Error", py::handle(error_type));
  py::enum_<d2o::ErrorKind>(m, "ErrorKind", "Why a call failed: the kind attribute of d2o.Error.")
      .value("temperature_out_of_range", d2o::ErrorKind::temperature_out_of_range,
             "outside the saturation curve, or the formulation's range")
      .value("pressure_out_of_range", d2o::ErrorKind::pressure_out_of_range,
             "not above 0, above 21660.1 kPa, off the saturation curve, or outside the "
             "formulation's range")
      .value("no_starting_density", d2o::ErrorKind::no_starting_density,
             "no starting density for the state a saturated-state property needs")
      .value("no_convergence", d2o::ErrorKind::no_convergence, "an iteration did not converge")
      .value("no_phase", d2o::ErrorKind::no_phase,
             "the phase asked for does not exist at the state (d2o.iapws2017)")
      .value("solid_phase", d2o::ErrorKind::solid_phase,
             "the state is solid: beyond a melting curve or below the sublimation curve "
             "(d2o.iapws2017)")
      .value("floating_point", d2o::ErrorKind::floating_point,
             "a floating-point condition of the arithmetic")
      .value("invalid_argument", d2o::ErrorKind::invalid_argument,
             "an argument that is not a finite number");
  py::register_exception_translator([](std::exception_ptr thrown) {
    try {
      if (thrown) std::rethrow_exception(thrown);
    } catch (const d2o::Error& error) {
      raise_error(error);
    }
  });
  bind_legacy(m);
  bind_iapws2017(m);
}
