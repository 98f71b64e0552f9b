// A bar is NCELL parallel flat conductors over a ground plane. Each couples to all the others, and
// with the opposite sign to their mirror images below the plane.
#include "equations/feed_inductance.h"

#include <cmath>
#include <numbers>

namespace hvpa {
namespace {

constexpr double inductancePerLength = 2e-7;  // H/m: mu0 / (2 pi)

// Fingers more cells apart than this add nothing, and a huge NCELL must not hang the host.
constexpr double mostCellPasses = 1e6;

// `width` includes the thickness.
double selfInductance(double length, double width) {
  constexpr double flatBarTerm = 0.50048;  // fitted parameter sets rely on the last digit
  return inductancePerLength * length *
         (std::log(2 * length / width) + flatBarTerm + (width / 3) / length);
}

double couplingRoot(double length, double distance) {
  return std::sqrt(distance * distance / (length * length) + 1);
}

// The mutual inductance of two parallel conductors, over inductancePerLength * length.
double coupling(double length, double distance) {
  const double root = couplingRoot(length, distance);
  return distance / length + std::log((length / distance) * (1 + root)) - root;
}

// The fingers of one bar.
struct Fingers {
  double length = 0;
  double directSum = 0;
  double imageSum = 0;
  double cellLoopCounter = 1;
  double inductanceSum = 0;
  double feedInductance = 0;
};

// The gate's bar counts NCELL - 0.5 fingers, and one more coupling, NCELL cells apart, at a
// quarter of the weight.
enum class Bar { gate, drain };

Fingers coupleFingers(const ModelRecord& model, Bar bar, double imageDistance) {
  const bool isGate = bar == Bar::gate;
  const double extension = isGate ? model.LEXTG : model.LEXTD;
  const double width = model.TFING + (isGate ? model.WGATE : model.WDRAIN);
  const double cells = model.NCELL;
  const double count = isGate ? cells - 0.5 : cells;

  Fingers fingers{.length = model.LGF / std::numbers::sqrt3 + extension};
  const double length = fingers.length;
  const auto addPairs = [&](double pairs, double cellsApart) {
    const double distance = cellsApart * model.PCELL;
    const double toImage = std::sqrt(distance * distance + imageDistance * imageDistance);
    fingers.directSum += pairs * coupling(length, distance);
    fingers.imageSum += 2 * pairs * coupling(length, toImage);
  };
  for (double& apart = fingers.cellLoopCounter; apart < cells && apart <= mostCellPasses; ++apart) {
    addPairs(cells - apart, apart);
  }
  if (isGate) addPairs(0.25, cells);
  fingers.imageSum += count * coupling(length, imageDistance);

  fingers.inductanceSum = selfInductance(length, width) * count +
                          inductancePerLength * length * (2 * fingers.directSum - fingers.imageSum);
  fingers.feedInductance =
      effectiveFingerLength(model, extension) * fingers.inductanceSum / length / (cells * cells);
  return fingers;
}

// What the bar that joins the fingers adds when it is fed at its middle.
double verticalBarCorrection(const ModelRecord& model, double barWidth, WorkingValues& working) {
  const auto inductanceOverGround = [&](double length) {
    working.verticalBarLength = length;
    working.verticalBarImageInductance =
        inductancePerLength * length * coupling(length, working.imageDistance);
    return selfInductance(length, model.TFING + barWidth) - working.verticalBarImageInductance;
  };
  const double length = model.PCELL * model.NCELL;
  working.verticalBarInductance = inductanceOverGround(length);
  working.halfVerticalBarInductance = inductanceOverGround(length / 2);
  working.verticalBarCorrection =
      working.halfVerticalBarInductance - 0.25 * working.verticalBarInductance;
  return working.verticalBarCorrection;
}

// The record has a slot for each of these, though no evaluation reads them.
void recordIntermediates(const ModelRecord& model, const Fingers& gate, const Fingers& drain,
                         WorkingValues& working) {
  working.imageDistanceSquared = working.imageDistance * working.imageDistance;
  working.imageFingerDistance = working.imageDistance;
  working.fingerDistance = model.NCELL * model.PCELL;
  working.cellLoopCounter = gate.cellLoopCounter;

  working.gateConductorLength = gate.length;
  working.gateConductorLengthSquared = gate.length * gate.length;
  working.gateDirectSum = gate.directSum;
  working.gateImageSum = gate.imageSum;
  working.gateInductanceSum = gate.inductanceSum;
  working.gateDirectRoot = couplingRoot(gate.length, working.fingerDistance);
  working.gateImageRoot = couplingRoot(gate.length, working.imageDistance);

  working.drainConductorLength = drain.length;
  working.drainConductorLengthSquared = drain.length * drain.length;
  working.drainDirectSum = drain.directSum;
  working.drainImageSum = drain.imageSum;
  working.drainInductanceSum = drain.inductanceSum;
  working.drainImageRoot = couplingRoot(drain.length, working.imageDistance);
}

}  // namespace

void setUpFeedInductances(const ModelRecord& model, WorkingValues& working) {
  working.imageDistance = 2 * (model.TTOPOX + model.TSUB);
  const Fingers gate = coupleFingers(model, Bar::gate, working.imageDistance);
  const Fingers drain = coupleFingers(model, Bar::drain, working.imageDistance);
  recordIntermediates(model, gate, drain, working);

  working.gateFeedInductance = gate.feedInductance;
  working.drainFeedInductance = drain.feedInductance;
  if (isOn(model.INCGATEBARIND)) {
    working.gateFeedInductance += verticalBarCorrection(model, model.WVBARGATE, working);
  }
  if (isOn(model.INCDRAINBARIND)) {
    working.drainFeedInductance += verticalBarCorrection(model, model.WVBARDRAIN, working);
  }
}

}  // namespace hvpa
