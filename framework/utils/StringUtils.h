#pragma once

#include <string>

namespace isles {

// Short money labels ($1,2K, $2.5B) and clock-like or worded durations, always in the
// United States English forms so that the look does not change with the device's language.
namespace StringUtils {

// Short money label of a float amount: "$" and the floor below 1000, the cut currency text with
// K or M up to a billion, then one decimal of a letter unit (B, T, Q, P, A, L, Z, Y, E, W).
std::string ToKMB(float num);
// Short money label of an integer amount: "$999", "$1,0K", "$123,4M", "$2.0B".
std::string ToKMB(int num);

// Hours and minutes of a duration in seconds: "01:02".
std::string ToDateFromSecondsOneLine(float num);
// Hours and minutes with unit letters: "01H:02m".
std::string ToDateHourMinutes_Format1(float num);
// Total minutes in words: "1 minute" below one minute, otherwise "2.5 minutes".
std::string ToDateMinutes_Format1(float num);
// Hours, minutes and seconds: "01:02:05".
std::string ToDateFromSecondsOneLineWithSeconds(float num);
// Hours and minutes on two lines: "01 Hours \n 02 Minutes".
std::string ToDateFromSecondsTwoLines(float num);

}  // namespace StringUtils

}  // namespace isles
