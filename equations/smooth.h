// Limits and smooth transitions, for any number type. A NaN passes through all of them.
#pragma once

#include <utility>

#include "equations/dual.h"

namespace hvpa {

// Holds x at a floor, where its slope is 0.
template <class Real>
Real atLeast(const Real& x, double floor) {
  return value(x) < floor ? Real(floor) : x;
}

// (x + sqrt(x^2 + 4 width^2)) / 2, in the form that does not cancel for the sign of x.
template <class Real>
Real smoothPositive(const Real& x, double width) {
  const double y = value(x) * 0.5 / width;
  const double root = sqrt(y * y + 1);
  const double positive = value(x) < 0 ? width / (root - y) : width * (root + y);
  return chain(x, positive, positive / (2 * width * root));
}

template <class Real>
Real smoothMinimum(const Real& x, const Real& y, double width) {
  return x - smoothPositive(x - y, width);
}

// Swaps the terms until `largest` is the largest, and returns their p-norm divided by it.
// No base exceeds the number of terms, so the powers cannot overflow however large p is.
template <class Exponent, class Real, class... Others>
Real normOverLargest(const Exponent& p, Real& largest, Others&... others) {
  ((value(others) > value(largest) ? std::swap(others, largest) : void()), ...);
  return pow((1.0 + ... + pow(others / largest, p)), 1.0 / p);
}

// (a^p + b^p + ...)^(1/p), of terms that are not negative and not all 0.
template <class Exponent, class Real, class... Others>
Real norm(const Exponent& p, Real first, Others... others) {
  const Real excess = normOverLargest(p, first, others...);
  return first * excess;
}

// x limit / (x^p + limit^p)^(1/p): follows x from 0, then levels off at the limit.
template <class Real>
Real saturate(Real x, Real limit, double p) {
  const Real excess = normOverLargest(p, limit, x);
  return x / excess;  // x is the smaller of the two by now
}

}  // namespace hvpa
