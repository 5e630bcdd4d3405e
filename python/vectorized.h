// The one broadcasting helper of both modules, d2o and d2o.iapws2017: a function of N numbers
// computed on real numbers (the result itself) or on arrays broadcast together (its results as
// arrays, python/fields.h), and the definition of a module's function from one of the API.
//
// Every argument is converted once a call by the modules' rule (python/arguments.h). When one
// has dimensions, the elements are computed without the GIL; an element that cannot be computed
// is the failed element of its type (NaN numbers, python/fields.h) and, unless errors='ignore',
// the call raises d2o.Error for the first, its words and message starting "at index (i, j): ".
// On numbers alone errors='ignore' gives the failed element instead of raising.
#pragma once

#include <pybind11/pybind11.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "d2o/d2o.h"
#include "python/arguments.h"
#include "python/fields.h"
#include "python/function.h"

namespace python {

// The arguments of a call with an array among them, broadcast together as NumPy broadcasts
// them: the shape, and each argument's values as a C-contiguous array of doubles of that shape,
// kept here.
class Broadcast {
 public:
  explicit Broadcast(std::span<const RealArgument> arguments);
  const Shape& shape() const { return shape_; }
  std::size_t size() const { return size_; }
  const double* data(std::size_t i) const { return data_[i]; }

 private:
  std::vector<pybind11::object> arrays_;
  std::vector<const double*> data_;
  Shape shape_;
  std::size_t size_ = 0;
};

// error, for the element at flat index k of an array of the given shape: "at index (i, j): "
// before its words and its message, the rest as it is.
d2o::Error at_index(const d2o::Error& error, std::size_t k, const Shape& shape);

// compute(x) for the arguments args of function (its qualified name), named names: on real
// numbers the result, on arrays the results (python/fields.h arrays()).
template <std::size_t N, class Compute>
pybind11::object vectorized(const char* function, const std::array<const char*, N>& names,
                            const std::array<pybind11::handle, N>& args, pybind11::handle errors,
                            Words words, Compute compute) {
  using Result = decltype(compute(std::array<double, N>{}));
  const bool ignore = ignore_errors(errors, function);
  std::array<RealArgument, N> reals;
  bool scalars = true;
  for (std::size_t i = 0; i < N; ++i) {
    reals[i] = real_number_or_array(args[i], {function, names[i], words});
    scalars = scalars && reals[i].scalar;
  }
  if (scalars) {
    std::array<double, N> x;
    for (std::size_t i = 0; i < N; ++i) x[i] = reals[i].value;
    if (!ignore) return pybind11::cast(compute(x));
    try {
      return pybind11::cast(compute(x));
    } catch (const d2o::Error&) {
      return pybind11::cast(failed<Result>());
    }
  }
  const Broadcast broadcast(reals);
  std::vector<Result> results(broadcast.size());
  std::optional<std::size_t> first_bad;
  std::optional<d2o::Error> first_error;
  {
    pybind11::gil_scoped_release release;
    for (std::size_t k = 0; k < results.size(); ++k) {
      std::array<double, N> x;
      for (std::size_t i = 0; i < N; ++i) x[i] = broadcast.data(i)[k];
      try {
        results[k] = compute(x);
      } catch (const d2o::Error& error) {
        results[k] = failed<Result>();
        if (!first_bad) {
          first_bad = k;
          first_error = error;
        }
      }
    }
  }
  if (first_bad && !ignore) throw at_index(*first_error, *first_bad, broadcast.shape());
  return arrays(results, broadcast.shape());
}

// A real number in the precision Real of a function's argument: a double beyond the largest
// float becomes the infinity of its sign, as the rounding to nearest gives.
template <class Real>
Real to_precision(double x) {
  constexpr double largest = std::numeric_limits<Real>::max();
  return std::fabs(x) > largest && std::isfinite(x)
             ? std::copysign(std::numeric_limits<Real>::infinity(), static_cast<Real>(x))
             : static_cast<Real>(x);
}

// Where a module's functions go: the module, the prefix of their qualified names ("d2o." or
// "d2o.iapws2017.") and the words of its refusals.
struct Module {
  pybind11::module_ scope;
  const char* prefix;
  Words words;
};

// The signature help() shows, "name(p, T, *, errors='raise')", as the first line of the
// docstring, followed by the docstring.
std::string signature_doc(const char* name, std::span<const char* const> names, const char* doc);

// The function f of the API as name in module: its arguments named names, positional or by
// keyword, then errors= (keyword only, 'raise' by default). A function of a pressure p takes it
// by the keyword P too, as the legacy functions named it.
template <class Result, class... Args, std::size_t... I>
void def_vectorized(Module& module, const char* name, Result (*f)(Args...),
                    const std::array<const char*, sizeof...(Args)>& names, const char* doc,
                    std::index_sequence<I...>) {
  constexpr std::size_t N = sizeof...(Args);
  const auto p = std::ranges::find(names, std::string_view("p"));
  const bool pressure = p != names.end();
  const std::string text =
      signature_doc(name, names, doc) +
      (pressure ? " The pressure may be given as P= too, its name in earlier versions." : "");
  def_function(module.scope, name, text,
               [f, names, words = module.words, function = std::string(module.prefix) + name,
                aliased = static_cast<std::size_t>(p - names.begin()), pressure](const Call& call) {
                 std::array<pybind11::handle, N> values;
                 std::array<const char*, N> spelled;
                 pybind11::handle errors;
                 parse_call({function.c_str(), names, pressure ? "P" : nullptr, aliased}, call,
                            values, spelled, errors);
                 return vectorized<N>(function.c_str(), spelled, values, errors, words,
                                      [f](const std::array<double, N>& x) {
                                        return f(to_precision<Args>(x[I])...);
                                      });
               });
}

template <class Result, class... Args>
void def_vectorized(Module& module, const char* name, Result (*f)(Args...),
                    const std::array<const char*, sizeof...(Args)>& names, const char* doc) {
  def_vectorized(module, name, f, names, doc, std::index_sequence_for<Args...>{});
}

}  // namespace python
