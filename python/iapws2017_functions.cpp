// The functions of d2o.iapws2017: the C++ API's functions of d2o/iapws2017.h, each taking
// scalars or NumPy arrays (broadcast together) for its arguments. On arrays the elements are
// computed without the GIL; an element that cannot be computed is NaN (its phase "") and, unless
// errors="ignore", the call raises d2o.Error for the first such element, naming its index.
#include "python/iapws2017_functions.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "d2o/iapws2017.h"
#include "python/arguments.h"

namespace py = pybind11;

namespace {

namespace modern = d2o::iapws2017;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The phase's name, or "" for an element that could not be computed (T is NaN).
const char* phase_of(const modern::State& s) {
  return std::isnan(s.T) ? "" : modern::phase_name(s.phase);
}

// The value an element takes when it cannot be computed.
template <class Result>
Result failed_element();
template <>
double failed_element<double>() {
  return kNaN;
}
template <>
modern::State failed_element<modern::State>() {
  return {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN,  kNaN, kNaN, modern::Phase::liquid,
          kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, false, false};
}
template <>
modern::Saturation failed_element<modern::Saturation>() {
  return {kNaN, kNaN, failed_element<modern::State>(), failed_element<modern::State>(), kNaN};
}
template <>
modern::SaturationRow failed_element<modern::SaturationRow>() {
  return {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
}
template <>
modern::SinglePhaseRow failed_element<modern::SinglePhaseRow>() {
  return {kNaN, kNaN, kNaN, kNaN, kNaN};
}
template <>
modern::ReducedHelmholtz failed_element<modern::ReducedHelmholtz>() {
  const modern::HelmholtzPart part{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
  return {kNaN, kNaN, part, part};
}

// One array of doubles of the given shape, filled by value(k) for the flat index k.
template <class Value>
py::array_t<double> double_array(const std::vector<py::ssize_t>& shape, std::size_t n,
                                 Value value) {
  py::array_t<double> out(shape);
  double* data = out.mutable_data();
  for (std::size_t k = 0; k < n; ++k) data[k] = value(k);
  return out;
}

// One array of booleans of the given shape, filled by value(k) for the flat index k.
template <class Value>
py::array_t<bool> bool_array(const std::vector<py::ssize_t>& shape, std::size_t n, Value value) {
  py::array_t<bool> out(shape);
  bool* data = out.mutable_data();
  for (std::size_t k = 0; k < n; ++k) data[k] = value(k);
  return out;
}

py::tuple shape_tuple(const std::vector<py::ssize_t>& shape) {
  py::tuple t(shape.size());
  for (std::size_t i = 0; i < shape.size(); ++i) t[i] = py::int_(shape[i]);
  return t;
}

py::object namespace_of(py::dict fields) {
  return py::module_::import("types").attr("SimpleNamespace")(**fields);
}

// The arrays of one field per attribute, as a types.SimpleNamespace.
template <class Result>
struct ArrayResults;

template <>
struct ArrayResults<double> {
  static py::object make(const std::vector<double>& r, const std::vector<py::ssize_t>& shape,
                         const std::vector<bool>&) {
    return double_array(shape, r.size(), [&](std::size_t k) { return r[k]; });
  }
};

template <>
struct ArrayResults<modern::State> {
  static py::object make(const std::vector<modern::State>& r, const std::vector<py::ssize_t>& shape,
                         const std::vector<bool>& ok) {
    py::dict fields;
    const std::size_t n = r.size();
    auto add = [&](const char* name, double modern::State::*field) {
      fields[name] = double_array(shape, n, [&](std::size_t k) { return r[k].*field; });
    };
    add("p", &modern::State::p);
    add("T", &modern::State::T);
    add("rho", &modern::State::rho);
    add("v", &modern::State::v);
    add("u", &modern::State::u);
    add("h", &modern::State::h);
    add("s", &modern::State::s);
    add("cv", &modern::State::cv);
    add("cp", &modern::State::cp);
    add("w", &modern::State::w);
    add("x", &modern::State::x);
    add("mu", &modern::State::mu);
    add("k", &modern::State::k);
    add("nu", &modern::State::nu);
    add("a", &modern::State::a);
    add("Pr", &modern::State::Pr);
    add("sigma", &modern::State::sigma);
    fields["mu_extrapolated"] =
        bool_array(shape, n, [&](std::size_t k) { return r[k].mu_extrapolated; });
    fields["k_extrapolated"] =
        bool_array(shape, n, [&](std::size_t k) { return r[k].k_extrapolated; });
    // The names by a code per element: 0 to 3 the phases, 4 none.
    py::list names;
    for (const modern::Phase phase : {modern::Phase::liquid, modern::Phase::vapour,
                                      modern::Phase::supercritical, modern::Phase::two_phase})
      names.append(modern::phase_name(phase));
    names.append("");
    py::array_t<std::int8_t> codes(shape);
    std::int8_t* code = codes.mutable_data();
    for (std::size_t k = 0; k < n; ++k)
      code[k] = ok[k] ? static_cast<std::int8_t>(r[k].phase) : std::int8_t{4};
    fields["phase"] = py::module_::import("numpy").attr("array")(names)[codes];
    return namespace_of(fields);
  }
};

template <>
struct ArrayResults<modern::Saturation> {
  static py::object make(const std::vector<modern::Saturation>& r,
                         const std::vector<py::ssize_t>& shape, const std::vector<bool>& ok) {
    std::vector<modern::State> liquid, vapour;
    for (const modern::Saturation& s : r) {
      liquid.push_back(s.liquid);
      vapour.push_back(s.vapour);
    }
    py::dict fields;
    fields["T"] = double_array(shape, r.size(), [&](std::size_t k) { return r[k].T; });
    fields["p"] = double_array(shape, r.size(), [&](std::size_t k) { return r[k].p; });
    fields["sigma"] = double_array(shape, r.size(), [&](std::size_t k) { return r[k].sigma; });
    fields["liquid"] = ArrayResults<modern::State>::make(liquid, shape, ok);
    fields["vapour"] = ArrayResults<modern::State>::make(vapour, shape, ok);
    return namespace_of(fields);
  }
};

template <>
struct ArrayResults<modern::SaturationRow> {
  static py::object make(const std::vector<modern::SaturationRow>& r,
                         const std::vector<py::ssize_t>& shape, const std::vector<bool>&) {
    using Row = modern::SaturationRow;
    py::dict fields;
    auto add = [&](const char* name, double Row::*field) {
      fields[name] = double_array(shape, r.size(), [&](std::size_t k) { return r[k].*field; });
    };
    add("temperature", &Row::temperature);
    add("pressure", &Row::pressure);
    add("liquid_volume", &Row::liquid_volume);
    add("vapour_volume", &Row::vapour_volume);
    add("liquid_enthalpy", &Row::liquid_enthalpy);
    add("vapour_enthalpy", &Row::vapour_enthalpy);
    add("liquid_internal_energy", &Row::liquid_internal_energy);
    add("vapour_internal_energy", &Row::vapour_internal_energy);
    return namespace_of(fields);
  }
};

template <>
struct ArrayResults<modern::SinglePhaseRow> {
  static py::object make(const std::vector<modern::SinglePhaseRow>& r,
                         const std::vector<py::ssize_t>& shape, const std::vector<bool>&) {
    using Row = modern::SinglePhaseRow;
    py::dict fields;
    auto add = [&](const char* name, double Row::*field) {
      fields[name] = double_array(shape, r.size(), [&](std::size_t k) { return r[k].*field; });
    };
    add("temperature", &Row::temperature);
    add("volume", &Row::volume);
    add("enthalpy", &Row::enthalpy);
    add("internal_energy", &Row::internal_energy);
    add("entropy", &Row::entropy);
    return namespace_of(fields);
  }
};

template <>
struct ArrayResults<modern::ReducedHelmholtz> {
  static py::object make(const std::vector<modern::ReducedHelmholtz>& r,
                         const std::vector<py::ssize_t>& shape, const std::vector<bool>&) {
    py::dict fields;
    fields["delta"] = double_array(shape, r.size(), [&](std::size_t k) { return r[k].delta; });
    fields["tau"] = double_array(shape, r.size(), [&](std::size_t k) { return r[k].tau; });
    auto part = [&](modern::HelmholtzPart modern::ReducedHelmholtz::*which) {
      py::dict parts;
      auto add = [&](const char* name, double modern::HelmholtzPart::*field) {
        parts[name] =
            double_array(shape, r.size(), [&](std::size_t k) { return r[k].*which.*field; });
      };
      add("phi", &modern::HelmholtzPart::phi);
      add("d", &modern::HelmholtzPart::d);
      add("dd", &modern::HelmholtzPart::dd);
      add("t", &modern::HelmholtzPart::t);
      add("tt", &modern::HelmholtzPart::tt);
      add("dt", &modern::HelmholtzPart::dt);
      return namespace_of(parts);
    };
    fields["ideal"] = part(&modern::ReducedHelmholtz::ideal);
    fields["residual"] = part(&modern::ReducedHelmholtz::residual);
    return namespace_of(fields);
  }
};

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

// compute(args) on real numbers (the result itself, errors raised as they come) or, when one
// argument has dimensions, on arrays broadcast together (the results as arrays). The arguments
// are converted once, by the modules' rule (python/arguments.h), named function() and names.
template <std::size_t N, class Compute>
py::object vectorized(const std::string& function, const std::array<const char*, N>& names,
                      const std::array<py::handle, N>& args, py::handle errors, Compute compute) {
  using Result = decltype(compute(std::array<double, N>{}));
  const bool ignore = python::ignore_errors(errors, function.c_str());
  std::array<python::RealArgument, N> reals;
  bool scalars = true;
  for (std::size_t i = 0; i < N; ++i) {
    reals[i] = python::real_number_or_array(args[i], {function.c_str(), names[i]});
    scalars = scalars && reals[i].scalar;
  }
  if (scalars) {
    std::array<double, N> x;
    for (std::size_t i = 0; i < N; ++i) x[i] = reals[i].value;
    if (!ignore) return py::cast(compute(x));
    try {
      return py::cast(compute(x));
    } catch (const d2o::Error&) {
      return py::cast(failed_element<Result>());
    }
  }
  const py::module_ numpy = py::module_::import("numpy");
  py::tuple inputs(N);
  for (std::size_t i = 0; i < N; ++i)
    inputs[i] = reals[i].scalar ? py::float_(reals[i].value) : reals[i].array;
  py::tuple broadcast = numpy.attr("broadcast_arrays")(*inputs);
  std::array<py::array_t<double, py::array::c_style | py::array::forcecast>, N> arrays;
  for (std::size_t i = 0; i < N; ++i)
    arrays[i] = numpy.attr("ascontiguousarray")(broadcast[i], "float64");
  const py::array& first = arrays[0];
  const std::vector<py::ssize_t> shape(first.shape(), first.shape() + first.ndim());
  const std::size_t n = static_cast<std::size_t>(first.size());
  std::array<const double*, N> data;
  for (std::size_t i = 0; i < N; ++i) data[i] = arrays[i].data();

  std::vector<Result> results(n);
  std::vector<bool> ok(n, true);
  std::optional<std::size_t> first_bad;
  std::optional<d2o::Error> first_error;
  {
    py::gil_scoped_release release;
    for (std::size_t k = 0; k < n; ++k) {
      std::array<double, N> x;
      for (std::size_t i = 0; i < N; ++i) x[i] = data[i][k];
      try {
        results[k] = compute(x);
      } catch (const d2o::Error& error) {
        results[k] = failed_element<Result>();
        ok[k] = false;
        if (!first_bad) {
          first_bad = k;
          first_error = error;
        }
      }
    }
  }
  if (first_bad && !ignore) {
    py::tuple index = numpy.attr("unravel_index")(*first_bad, shape_tuple(shape));
    std::string where = "at index (";
    for (std::size_t i = 0; i < index.size(); ++i)
      where += (i ? ", " : "") + std::to_string(index[i].cast<std::size_t>());
    where += index.size() == 1 ? ",): " : "): ";
    throw d2o::Error(first_error->kind(), where + first_error->what(), first_error->code(),
                     where + first_error->message(), first_error->status(),
                     first_error->diagnostic(), first_error->refusal());
  }
  return ArrayResults<Result>::make(results, shape, ok);
}

// A function of one argument or of two, bound with its argument names and errors="raise".
template <class Result>
void def1(py::module_& m, const char* name, Result (*f)(double), const char* arg, const char* doc) {
  m.def(
      name,
      [f, function = qualified(name), names = std::array<const char*, 1>{arg}](
          py::object a, python::ErrorsArgument errors) {
        return vectorized<1>(function, names, {a}, errors.value,
                             [f](const std::array<double, 1>& x) { return f(x[0]); });
      },
      py::arg(arg), py::kw_only(), py::arg("errors") = "raise", doc);
}

template <class Result>
void def2(py::module_& m, const char* name, Result (*f)(double, double), const char* arg1,
          const char* arg2, const char* doc) {
  m.def(
      name,
      [f, function = qualified(name), names = std::array<const char*, 2>{arg1, arg2}](
          py::object a, py::object b, python::ErrorsArgument errors) {
        return vectorized<2>(function, names, {a, b}, errors.value,
                             [f](const std::array<double, 2>& x) { return f(x[0], x[1]); });
      },
      py::arg(arg1), py::arg(arg2), py::kw_only(), py::arg("errors") = "raise", doc);
}

// The pairs state() takes, by their keywords in the order written here.
struct Pair {
  const char* first;
  const char* second;
  modern::State (*function)(double, double, modern::ViscosityForm);
};
const Pair kPairs[] = {
    {"p", "T", modern::state_pt}, {"T", "rho", modern::state_trho}, {"p", "h", modern::state_ph},
    {"p", "s", modern::state_ps}, {"p", "x", modern::state_px},     {"T", "x", modern::state_tx},
};

py::object state(const py::kwargs& given) {
  static const std::string function = qualified("state");
  py::object errors = py::str("raise");
  modern::ViscosityForm form = modern::ViscosityForm::full;
  py::dict inputs;
  for (const auto& [key, value] : given) {
    const std::string name = key.cast<std::string>();
    if (name == "errors") {
      errors = py::reinterpret_borrow<py::object>(value);
    } else if (name == "form") {
      form = viscosity_form(value, function);
    } else {
      inputs[key] = value;
    }
  }
  for (const Pair& pair : kPairs) {
    if (inputs.size() == 2 && inputs.contains(pair.first) && inputs.contains(pair.second)) {
      const auto f = pair.function;
      const py::object first = inputs[pair.first], second = inputs[pair.second];
      return vectorized<2>(
          function, {pair.first, pair.second}, {first, second}, errors,
          [f, form](const std::array<double, 2>& x) { return f(x[0], x[1], form); });
    }
  }
  throw py::type_error(
      "state() takes one pair of keywords: (p, T), (T, rho), (p, h), (p, s), (p, x) or (T, x)");
}

py::object saturation(const py::object& T, const py::object& p, python::ErrorsArgument errors,
                      FormArgument form_given) {
  static const std::string function = qualified("saturation");
  if (T.is_none() == p.is_none()) throw py::type_error("saturation() takes either T or p");
  const modern::ViscosityForm form = viscosity_form(form_given.value, function);
  if (!T.is_none())
    return vectorized<1>(function, {"T"}, {T}, errors.value,
                         [form](const std::array<double, 1>& x) {
                           return modern::saturation_by_temperature(x[0], form);
                         });
  return vectorized<1>(function, {"p"}, {p}, errors.value, [form](const std::array<double, 1>& x) {
    return modern::saturation_by_pressure(x[0], form);
  });
}

// The transport functions: viscosity (with its form), thermal conductivity and surface tension.
void bind_transport(py::module_& m) {
  m.def(
      "viscosity",
      [](py::object T, py::object rho, FormArgument form_given, python::ErrorsArgument errors) {
        static const std::string function = qualified("viscosity");
        const modern::ViscosityForm form = viscosity_form(form_given.value, function);
        return vectorized<2>(
            function, {"T", "rho"}, {T, rho}, errors.value,
            [form](const std::array<double, 2>& x) { return modern::viscosity(x[0], x[1], form); });
      },
      py::arg("T"), py::arg("rho"), py::arg("form") = modern::ViscosityForm::full, py::kw_only(),
      py::arg("errors") = "raise",
      "Viscosity, uPa s (micropascal seconds), at T in K and rho in kg/m3, IAPWS R17-20 (form "
      "ViscosityForm.industrial: without the critical term); rho = 0 gives the dilute-gas "
      "limit. Valid above the melting curve to 775 K at P <= 100 MPa, to 473 K at P <= 200 MPa, "
      "to 373 K at P <= 960 MPa; extrapolated beyond.");
  def2(m, "thermal_conductivity", modern::thermal_conductivity, "T", "rho",
       "Thermal conductivity, mW/(m K), at T in K and rho in kg/m3, IAPWS R18-21 with its full "
       "critical enhancement; rho = 0 gives the dilute-gas limit. Valid above the melting curve "
       "to 825 K at P <= 250 MPa; extrapolated beyond.");
  def1(m, "surface_tension", modern::surface_tension, "T",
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
  py::class_<modern::State>(
      m, "State",
      "A state: p (kPa), T (K), rho (kg/m3), v (m3/kg), u and h (kJ/kg), s, cv and cp "
      "(kJ/(kg K)), w (m/s), phase ('liquid', 'vapour', 'supercritical' or 'two-phase') and x, "
      "the vapour mass fraction in the two-phase region (0 and 1 for the saturated states of a "
      "Saturation), NaN elsewhere. A two-phase state has the mass-weighted v, u, h, s and NaN "
      "for cv, cp and w, except at x = 0 and x = 1. Transport properties: mu, the viscosity "
      "(uPa s, IAPWS R17-20), k, the thermal conductivity (mW/(m K), IAPWS R18-21), nu = mu / "
      "rho and a = k / (rho cp), the kinematic viscosity and the thermal diffusivity (mm2/s), "
      "and Pr = cp mu / k, NaN where cp is; sigma, the surface tension (mN/m, IAPWS "
      "R5-85(1994)) at the saturation temperature of a two-phase or saturated state, NaN "
      "elsewhere; mu_extrapolated and k_extrapolated, True outside the ranges of validity "
      "(viscosity: above the melting curve to 775 K at p <= 100 MPa, to 473 K at p <= 200 "
      "MPa, to 373 K at p <= 960 MPa; thermal conductivity: to 825 K at p <= 250 MPa).")
      .def_readonly("p", &modern::State::p)
      .def_readonly("T", &modern::State::T)
      .def_readonly("rho", &modern::State::rho)
      .def_readonly("v", &modern::State::v)
      .def_readonly("u", &modern::State::u)
      .def_readonly("h", &modern::State::h)
      .def_readonly("s", &modern::State::s)
      .def_readonly("cv", &modern::State::cv)
      .def_readonly("cp", &modern::State::cp)
      .def_readonly("w", &modern::State::w)
      .def_readonly("x", &modern::State::x)
      .def_readonly("mu", &modern::State::mu)
      .def_readonly("k", &modern::State::k)
      .def_readonly("nu", &modern::State::nu)
      .def_readonly("a", &modern::State::a)
      .def_readonly("Pr", &modern::State::Pr)
      .def_readonly("sigma", &modern::State::sigma)
      .def_readonly("mu_extrapolated", &modern::State::mu_extrapolated)
      .def_readonly("k_extrapolated", &modern::State::k_extrapolated)
      .def_property_readonly("phase", [](const modern::State& s) { return phase_of(s); })
      .def("__repr__", [](const modern::State& s) {
        return py::str(
                   "State(p={!r}, T={!r}, rho={!r}, v={!r}, u={!r}, h={!r}, s={!r}, cv={!r}, "
                   "cp={!r}, w={!r}, phase={!r}, x={!r}, mu={!r}, k={!r}, nu={!r}, a={!r}, "
                   "Pr={!r}, sigma={!r})")
            .format(s.p, s.T, s.rho, s.v, s.u, s.h, s.s, s.cv, s.cp, s.w, phase_of(s), s.x, s.mu,
                    s.k, s.nu, s.a, s.Pr, s.sigma);
      });
  py::class_<modern::Saturation>(m, "Saturation",
                                 "A saturation state: T (K), p (kPa), the States liquid "
                                 "and vapour of the two saturated phases, and sigma, the "
                                 "surface tension at T (mN/m).")
      .def_readonly("T", &modern::Saturation::T)
      .def_readonly("p", &modern::Saturation::p)
      .def_readonly("liquid", &modern::Saturation::liquid)
      .def_readonly("vapour", &modern::Saturation::vapour)
      .def_readonly("sigma", &modern::Saturation::sigma);
  py::class_<modern::HelmholtzPart>(m, "HelmholtzPart",
                                    "One part of the reduced Helmholtz energy: phi and its "
                                    "derivatives d, dd (in delta), t, tt (in tau) and dt.")
      .def_readonly("phi", &modern::HelmholtzPart::phi)
      .def_readonly("d", &modern::HelmholtzPart::d)
      .def_readonly("dd", &modern::HelmholtzPart::dd)
      .def_readonly("t", &modern::HelmholtzPart::t)
      .def_readonly("tt", &modern::HelmholtzPart::tt)
      .def_readonly("dt", &modern::HelmholtzPart::dt);
  py::class_<modern::ReducedHelmholtz>(m, "ReducedHelmholtz",
                                       "delta = rho / rhoc, tau = Tc / T, and the HelmholtzParts "
                                       "ideal and residual.")
      .def_readonly("delta", &modern::ReducedHelmholtz::delta)
      .def_readonly("tau", &modern::ReducedHelmholtz::tau)
      .def_readonly("ideal", &modern::ReducedHelmholtz::ideal)
      .def_readonly("residual", &modern::ReducedHelmholtz::residual);

  m.def("state", &state,
        "The State given by one pair of keywords: p (kPa) with T (K), h (kJ/kg), s "
        "(kJ/(kg K)) or x (vapour mass fraction), or T with rho (kg/m3) or x; "
        "errors='ignore' to get NaN instead of d2o.Error; form=ViscosityForm.industrial for "
        "the viscosity without its critical term. On arrays: a namespace of arrays with the "
        "State's attributes.");
  m.def("saturation", &saturation, py::kw_only(), py::arg("T") = py::none(),
        py::arg("p") = py::none(), py::arg("errors") = "raise",
        py::arg("form") = modern::ViscosityForm::full,
        "The Saturation at T (K) or p (kPa); form as state(). On arrays: a namespace of "
        "arrays.");
  def2(m, "helmholtz", modern::reduced_helmholtz, "T", "rho",
       "The ReducedHelmholtz energy at T (K) and rho (kg/m3).");
  def1(m, "saturation_pressure", modern::saturation_pressure, "T",
       "Saturation pressure, kPa, at T in K.");
  def1(m, "saturation_temperature", modern::saturation_temperature, "P",
       "Saturation temperature, K, at P in kPa.");
  def2(m, "density", modern::density, "P", "T",
       "Density, kg/m3, of the stable phase at P in kPa and T in K (the vapour on the "
       "saturation curve itself; one supercritical root from 643.847 K up).");
  def2(m, "internal_energy", modern::internal_energy, "P", "T",
       "Specific internal energy, kJ/kg, of the stable phase at P in kPa and T in K.");
  def2(m, "enthalpy", modern::enthalpy, "P", "T",
       "Specific enthalpy, kJ/kg, of the stable phase at P in kPa and T in K.");
  def2(m, "entropy", modern::entropy, "P", "T",
       "Specific entropy, kJ/(kg K), of the stable phase at P in kPa and T in K.");
  def1(m, "saturated_liquid_volume", modern::saturated_liquid_volume, "T",
       "Specific volume of saturated liquid, m3/kg, at T in K.");
  def1(m, "saturated_vapour_volume", modern::saturated_vapour_volume, "T",
       "Specific volume of saturated vapour, m3/kg, at T in K.");
  def1(m, "saturated_liquid_enthalpy", modern::saturated_liquid_enthalpy, "T",
       "Specific enthalpy of saturated liquid, kJ/kg, at T in K.");
  def1(m, "saturated_vapour_enthalpy", modern::saturated_vapour_enthalpy, "T",
       "Specific enthalpy of saturated vapour, kJ/kg, at T in K.");
  def1(m, "saturation_row_by_temperature", modern::saturation_row_by_temperature, "T",
       "The SaturationRow at T in K.");
  def1(m, "saturation_row_by_pressure", modern::saturation_row_by_pressure, "P",
       "The SaturationRow at P in kPa.");
  def2(m, "single_phase_row", modern::single_phase_row, "P", "T",
       "The SinglePhaseRow of the stable phase at P in kPa and T in K.");
  bind_transport(m);
}
