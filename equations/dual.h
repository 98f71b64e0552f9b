// Forward-mode derivatives: a value that carries its slopes along a few lanes.
//
// The value goes through exactly the operations that a plain double would, so an equation written
// for any number type gives the same bits with and without derivatives. Numbers with different
// lane counts mix: the shorter one is constant along the lanes that it lacks.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hvpa {

// Lanes are stored two to a vector register, which every 64-bit processor has.
using LanePair = double __attribute__((vector_size(2 * sizeof(double))));

// A chain of pairs and not an array, which compilers are slower to take apart into registers.
template <int lanes>
struct Slopes {
  using Rest = Slopes<std::max(lanes - 2, 0)>;
  LanePair pair{};
  [[no_unique_address]] Rest rest;

  static Slopes along(int lane) {
    return {LanePair{lane == 0 ? 1.0 : 0.0, lane == 1 ? 1.0 : 0.0}, Rest::along(lane - 2)};
  }
  double operator[](int lane) const { return lane < 2 ? pair[lane] : rest[lane - 2]; }
  Slopes operator*(double factor) const { return {pair * factor, rest * factor}; }
  // One division for all lanes. The equations never divide by a number too small to invert.
  Slopes operator/(double divisor) const { return *this * (1 / divisor); }
  Slopes operator-() const { return *this * -1; }
};

template <>
struct Slopes<0> {
  static Slopes along(int) { return {}; }
  double operator[](int) const { return 0; }
  Slopes operator*(double) const { return {}; }
};

template <int n, int m>
Slopes<std::max(n, m)> operator+(const Slopes<n>& a, const Slopes<m>& b) {
  if constexpr (m == 0) {
    return a;
  } else if constexpr (n == 0) {
    return b;
  } else {
    return {a.pair + b.pair, a.rest + b.rest};
  }
}

template <int lanes>
struct Dual {
  double value = 0;
  Slopes<lanes> slopes;

  Dual() = default;
  explicit Dual(double constant) : value(constant) {}
  Dual(double v, Slopes<lanes> s) : value(v), slopes(s) {}
  template <int fewer>
  explicit Dual(const Dual<fewer>& x) : value(x.value), slopes(Slopes<lanes>{} + x.slopes) {}

  friend Dual operator-(const Dual& a) { return {-a.value, -a.slopes}; }
  friend Dual operator+(const Dual& a, double b) { return {a.value + b, a.slopes}; }
  friend Dual operator+(double a, const Dual& b) { return {a + b.value, b.slopes}; }
  friend Dual operator-(const Dual& a, double b) { return {a.value - b, a.slopes}; }
  friend Dual operator-(double a, const Dual& b) { return {a - b.value, -b.slopes}; }
  friend Dual operator*(const Dual& a, double b) { return {a.value * b, a.slopes * b}; }
  friend Dual operator*(double a, const Dual& b) { return {a * b.value, b.slopes * a}; }
  friend Dual operator/(const Dual& a, double b) { return {a.value / b, a.slopes / b}; }
  friend Dual operator/(double a, const Dual& b) {
    const double quotient = a / b.value;
    return {quotient, b.slopes * -quotient / b.value};
  }
};

template <int n, int m>
Dual<std::max(n, m)> operator+(const Dual<n>& a, const Dual<m>& b) {
  return {a.value + b.value, a.slopes + b.slopes};
}

template <int n, int m>
Dual<std::max(n, m)> operator-(const Dual<n>& a, const Dual<m>& b) {
  return {a.value - b.value, a.slopes + -b.slopes};
}

template <int n, int m>
Dual<std::max(n, m)> operator*(const Dual<n>& a, const Dual<m>& b) {
  return {a.value * b.value, a.slopes * b.value + b.slopes * a.value};
}

// The textbook quotient rule has b^2 in it, which would halve the range of exponents for b.
template <int n, int m>
Dual<std::max(n, m)> operator/(const Dual<n>& a, const Dual<m>& b) {
  const double quotient = a.value / b.value;
  return {quotient, (a.slopes + -(b.slopes * quotient)) / b.value};
}

inline double value(double x) { return x; }

template <int lanes>
double value(const Dual<lanes>& x) {
  return x.value;
}

// An independent variable, with slope 1 along its own lane.
template <class Real>
Real variable(double x, int lane) {
  Real result(x);
  if constexpr (requires { result.slopes; }) result.slopes = decltype(result.slopes)::along(lane);
  return result;
}

// The chain rule: f(x), given the value and the slope of f at x.
inline double chain(double, double f, double) { return f; }

template <int lanes>
Dual<lanes> chain(const Dual<lanes>& x, double f, double slope) {
  return {f, x.slopes * slope};
}

using std::exp, std::log, std::log10, std::pow, std::sqrt;

template <int lanes>
Dual<lanes> sqrt(const Dual<lanes>& x) {
  const double root = sqrt(x.value);
  return chain(x, root, 0.5 / root);
}

template <int lanes>
Dual<lanes> exp(const Dual<lanes>& x) {
  const double power = exp(x.value);
  return chain(x, power, power);
}

template <int lanes>
Dual<lanes> log(const Dual<lanes>& x) {
  return chain(x, log(x.value), 1 / x.value);
}

template <int lanes>
Dual<lanes> log10(const Dual<lanes>& x) {
  return chain(x, log10(x.value), std::numbers::log10e / x.value);
}

// At a base of exactly 0, a power has slope 0 in both base and exponent.
template <int lanes>
Dual<lanes> pow(const Dual<lanes>& base, double exponent) {
  const double power = pow(base.value, exponent);
  return chain(base, power, base.value == 0 ? 0 : exponent * power / base.value);
}

template <int n, int m>
Dual<std::max(n, m)> pow(const Dual<n>& base, const Dual<m>& exponent) {
  const double logBase = base.value == 0 ? 0 : log(base.value);
  const Dual<n> power = pow(base, exponent.value);
  return {power.value, power.slopes + exponent.slopes * (logBase * power.value)};
}

}  // namespace hvpa
