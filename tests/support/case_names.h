// Readable names for parameterised cases, so that a failing case can be told
// from its neighbours in the test list.
#pragma once

#include <cctype>
#include <gtest/gtest.h>

#include <string>

// Words turned into a test name: letters and digits kept, every other run of
// characters one underscore; "empty" for nothing left.
inline std::string Case_Name(const std::string& words) {
  std::string out;
  for (char ch : words) {
    if (std::isalnum(static_cast<unsigned char>(ch)))
      out.push_back(ch);
    else if (!out.empty() && out.back() != '_')
      out.push_back('_');
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? "empty" : out;
}

// A number as a name part: "minus_50", "0_05".
inline std::string Number_Name(double value) {
  std::string s = std::to_string(value);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (!s.empty() && s[0] == '-') s = "minus " + s.substr(1);
  return Case_Name(s);
}

// Names a case by what its PrintTo (or the value itself) prints.
struct Printed_Case_Name {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return Case_Name(::testing::PrintToString(info.param));
  }
};
