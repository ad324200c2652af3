#include "arithmetic/portable_trigonometry.h"

#include <bit>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace windload {
namespace {

// The calculators' degrees-to-radians factor, π/180 stored as a 32-bit real.
const float kRadianFactor = store(Extended{std::bit_cast<float>(0x40490FDBu)} / Extended{180.0f});

// The wind force calculator's arguments: every 0.01° from -720° to 720°
// and angles from 1000° up to the largest
// 32-bit real in even steps of their logarithm, where the reduction shows.
std::vector<Extended> wind_force_arguments() {
  std::vector<Extended> arguments;
  for (int hundredths = -72000; hundredths <= 72000; ++hundredths) {
    arguments.push_back(Extended{static_cast<float>(hundredths / 100.0)} * Extended{kRadianFactor});
  }
  constexpr int kLargeAngles = 20000;
  for (int k = 0; k < kLargeAngles; ++k) {
    const double degrees = std::pow(10.0, 3 + std::log10(3.4e38 / 1e3) * k / (kLargeAngles - 1));
    arguments.push_back(Extended{static_cast<float>(degrees)} * Extended{kRadianFactor});
  }
  return arguments;
}

// The slope calculator's arguments: every whole second from 0° to 90°, the
// minutes and seconds added first, then the degrees.
std::vector<Extended> slope_arguments() {
  std::vector<Extended> arguments;
  for (int degrees = 0; degrees <= 90; ++degrees) {
    for (int minutes = 0; minutes < 60; ++minutes) {
      for (int seconds = 0; seconds < 60; ++seconds) {
        const Extended angle = (Extended{float(minutes)} / Extended{60.0f} + Extended{float(seconds)} / Extended{3600.0f}) +
                               Extended{float(degrees)};
        arguments.push_back(angle * Extended{kRadianFactor});
      }
    }
  }
  return arguments;
}

// How many extended reals apart `a` and `b` are, counted up to `limit`.
int ulps_apart(Extended a, Extended b, int limit) {
  int steps = 0;
  for (; a != b && steps < limit; ++steps) b = std::nextafter(b, a);
  return steps;
}

// glibc's sinl and tanl are within an ulp or two of the exact value, the
// portable ones closer still: the two may differ by as much in extended
// precision, and never in the 32-bit real a calculator stores. Counts the
// arguments where they differ more, and shows the first few.
template <typename Portable, typename Reference>
int differences(const std::vector<Extended>& arguments, Portable portable, Reference reference) {
  constexpr int kUlps = 2;
  int differing = 0;
  for (const Extended x : arguments) {
    const Extended ours = portable(x);
    const Extended theirs = reference(x);
    if (std::isnan(ours) && std::isnan(theirs)) continue;
    if (ulps_apart(ours, theirs, kUlps + 1) <= kUlps && store(ours) == store(theirs)) continue;
    if (++differing <= 5) ADD_FAILURE() << std::hexfloat << "x " << x << ": " << ours << " against " << theirs;
  }
  return differing;
}

TEST(PortableTrigonometry, TheSineIsGlibcsOverTheWindForceArguments) {
  EXPECT_EQ(differences(wind_force_arguments(), portable_sin, [](Extended x) { return sinl(x); }), 0);
}

TEST(PortableTrigonometry, TheTangentIsGlibcsOverTheSlopeArguments) {
  EXPECT_EQ(differences(slope_arguments(), portable_tan, [](Extended x) { return tanl(x); }), 0);
}

TEST(PortableTrigonometry, ZeroKeepsItsSign) {
  for (const auto function : {portable_sin, portable_tan}) {
    EXPECT_TRUE(std::signbit(function(-0.0L)));
    EXPECT_FALSE(std::signbit(function(0.0L)));
  }
}

}  // namespace
}  // namespace windload
