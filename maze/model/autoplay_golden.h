// The golden autoplay report: the committed report of a run over every stage
// (tests/maze/autoplay_golden.txt), which a later run is held to. A stage
// whose outcome, clock (in frames of 1/60 s), stars or swipes differ from its
// golden line fails with both lines named, so a change in the rules, the
// motion, the clock or a stage file shows up stage by stage.
//
// After a deliberate change, write it again from the build folder:
//   ./maze --headless --autoplay 1-400 --report ../tests/maze/autoplay_golden.txt
#pragma once

#include <map>
#include <string>

// One report line, "stage 37: cleared, clock 23.4 s, 3 stars, 12 swipes, 1404 frames",
// taken apart ("daily 2027-01-04: ..." names a day of the daily maze).
struct Autoplay_Line {
  std::string Name;     // "stage 37" or "daily 2027-01-04"
  std::string Outcome;  // "cleared" or "failed (why)"
  std::string Clock;    // as printed, "23.4 s"
  int Stars = 0;
  int Swipes = 0;
  int Frames = 0;       // the clock in frames of 1/60 s
};

// False for anything but a stage's report line (the totals line among them).
bool Parse_Autoplay_Line(const std::string& text, Autoplay_Line& line);

class Autoplay_Golden {
 public:
  // Reads the golden report; false with `error` set when it cannot be read, a
  // line is neither a stage's line nor the totals, or a stage comes twice.
  bool Load(const std::string& path, std::string& error);
  // Empty when the fresh report line agrees with its stage's golden line, else
  // what differs, naming the stage and giving both.
  std::string Compare(const std::string& fresh) const;
  size_t Size() const { return lines_.size(); }

 private:
  std::map<std::string, Autoplay_Line> lines_;
};
