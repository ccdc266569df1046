// Angles are kept in degrees; the conversion uses the game's own value of pi
// so that every run turns the same way.
#pragma once

constexpr double kPi = 3.1415926535;

constexpr double Radians(double degrees) {
  return degrees * kPi / 180;
}
