// The Python face of the API's result structs, made from one description of each
// (python/descriptions.h: its class name, docstring and a table of fields): the class with its
// read-only attributes and repr, the namespace of arrays an array call returns, and the element
// a call gives where it cannot compute one (NaN numbers, False flags, phase "").
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "d2o/iapws2017.h"

namespace python {

// One field of a struct S: its attribute's name, the member, and what it is with its unit.
template <class S, class M>
struct Field {
  const char* name;
  M S::*member;
  const char* doc;
};

template <class S, class M>
constexpr Field<S, M> field(const char* name, M S::*member, const char* doc) {
  return {name, member, doc};
}

// The description of a result struct S: static members name and doc (its Python class's) and
// fields, a std::tuple of Field in the order of the struct. Specialised in descriptions.h.
template <class S>
struct Description;

template <class S>
concept Described = requires {
  Description<S>::fields;
};

// The shape of an array result.
using Shape = std::vector<pybind11::ssize_t>;

using d2o::iapws2017::Phase;

// A phase no state has: that of an element that could not be computed.
inline constexpr Phase kNoPhase = static_cast<Phase>(static_cast<int>(Phase::two_phase) + 1);

// A phase's name; "" for kNoPhase.
inline const char* phase_text(Phase phase) {
  return phase == kNoPhase ? "" : d2o::iapws2017::phase_name(phase);
}

// f(field) for each field of S, in order.
template <class S, class F>
void for_each_field(F&& f) {
  std::apply([&](const auto&... fields) { (f(fields), ...); }, Description<S>::fields);
}

// The value an element of type M takes where it cannot be computed.
template <class M>
M failed() {
  if constexpr (std::is_floating_point_v<M>) {
    return std::numeric_limits<M>::quiet_NaN();
  } else if constexpr (std::is_same_v<M, bool>) {
    return false;
  } else if constexpr (std::is_same_v<M, Phase>) {
    return kNoPhase;
  } else {
    M s{};
    for_each_field<M>([&]<class F>(const F& f) {
      s.*f.member = failed<std::remove_cvref_t<decltype(s.*f.member)>>();
    });
    return s;
  }
}

// A member's value as its attribute gives it.
template <class M>
pybind11::object python_value(const M& value) {
  if constexpr (std::is_same_v<M, Phase>)
    return pybind11::str(phase_text(value));
  else
    return pybind11::cast(value);
}

// "Name(field=repr, ...)", every field in order.
template <class S>
std::string repr(const S& s) {
  std::string text = std::string(Description<S>::name) + "(";
  const char* separator = "";
  for_each_field<S>([&](const auto& f) {
    text += separator + std::string(f.name) + "=" +
            std::string(pybind11::repr(python_value(s.*f.member)));
    separator = ", ";
  });
  return text + ")";
}

// The class of S in scope: a read-only attribute per field, and the repr.
template <class S>
pybind11::class_<S> bind_class(pybind11::handle scope) {
  pybind11::class_<S> cls(scope, Description<S>::name, Description<S>::doc);
  for_each_field<S>([&]<class M>(const Field<S, M>& f) {
    if constexpr (std::is_same_v<M, Phase>)
      cls.def_property_readonly(
          f.name, [member = f.member](const S& s) { return phase_text(s.*member); }, f.doc);
    else
      cls.def_readonly(f.name, f.member, f.doc);
  });
  cls.def("__repr__", &repr<S>);
  return cls;
}

template <class R>
pybind11::object arrays(const std::vector<R>& results, const Shape& shape);

// get(result) of every result as one array of the given shape: of the member's dtype (float64,
// float32, bool), of str for a phase, a namespace of arrays for a struct.
template <class R, class Get>
pybind11::object column(const std::vector<R>& results, const Shape& shape, Get get) {
  using M = std::remove_cvref_t<decltype(get(results.front()))>;
  const std::size_t n = results.size();
  if constexpr (Described<M>) {
    std::vector<M> values;
    values.reserve(n);
    for (const R& r : results) values.push_back(get(r));
    return arrays(values, shape);
  } else if constexpr (std::is_same_v<M, Phase>) {
    // The names by a code per element, in the order of the enumeration, kNoPhase last.
    pybind11::list names;
    for (int code = 0; code <= static_cast<int>(kNoPhase); ++code)
      names.append(phase_text(static_cast<Phase>(code)));
    pybind11::array_t<std::int8_t> codes(shape);
    std::int8_t* code = codes.mutable_data();
    for (std::size_t k = 0; k < n; ++k) code[k] = static_cast<std::int8_t>(get(results[k]));
    return pybind11::module_::import("numpy").attr("array")(names)[codes];
  } else {
    pybind11::array_t<M> out(shape);
    M* data = out.mutable_data();
    for (std::size_t k = 0; k < n; ++k) data[k] = get(results[k]);
    return out;
  }
}

// The results of an array call: an array of a number, or for a struct a types.SimpleNamespace
// with an array per field.
template <class R>
pybind11::object arrays(const std::vector<R>& results, const Shape& shape) {
  if constexpr (!Described<R>) {
    return column(results, shape, [](const R& r) { return r; });
  } else {
    pybind11::dict fields;
    for_each_field<R>([&](const auto& f) {
      fields[f.name] =
          column(results, shape, [member = f.member](const R& r) { return r.*member; });
    });
    return pybind11::module_::import("types").attr("SimpleNamespace")(**fields);
  }
}

}  // namespace python
