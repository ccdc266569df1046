// The trace's numbers: the shortest text that reads back as the same float,
// as std::to_chars writes it, made from snprintf and strtof so that every
// C++ library (the browser build's included) writes the same bytes.
#pragma once

#include <string>

std::string ShortestFloatText(float value);
