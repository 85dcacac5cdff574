/*
 * Keeps each call as one flat string, which Count matches by method name and Called matches in
 * full, arguments included.
 */
#include "host/recording_host.h"

void Recording_Host::Record(const std::string& method, const std::vector<std::string>& arguments) {
  std::string call = method;
  if (!arguments.empty()) {
    call += "(";
    for (size_t i = 0; i < arguments.size(); ++i) call += (i ? ", " : "") + arguments[i];
    call += ")";
  }
  Calls.push_back(call);
}

// The opening bracket is part of the match, so counting ShowADMob leaves out ShowADMob_Mid.
int Recording_Host::Count(const std::string& method) const {
  int n = 0;
  for (const std::string& call : Calls)
    if (call == method || call.compare(0, method.size() + 1, method + "(") == 0) ++n;
  return n;
}

bool Recording_Host::Called(const std::string& call) const {
  for (const std::string& c : Calls)
    if (c == call) return true;
  return false;
}

void Recording_Host::cloudsave(const uint8_t* bytes, size_t size) {
  Last_Cloud_Save.assign(bytes, bytes + size);
  Record("cloudsave", {std::to_string(size)});
}
