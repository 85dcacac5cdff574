// The purchase rules every shop shares, on plain calls: the one purchase in
// flight, the wait for the host's answer counted in the game's own running
// time, the purchases that waited too long kept for a late answer, and the
// credit of a success to the progress record, once.
//
// A purchase the host leaves unanswered for kPurchaseWaitSeconds of stepped
// time fails (the player is told so) and the shops take presses again. It
// stays overdue: the host answers its purchases in the order they were asked,
// so the next answer settles the oldest overdue purchase first, and a late
// success is credited then, once. The screen floor steps the wait by the
// frame's time and tells the player what each settlement says.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Game_Info;

constexpr int kPurchaseSuccess = 1;
constexpr int kPurchaseFailure = 2;
// Running time, not wall time: while the game is in the background (the
// store's own screen in front of it) the wait does not run.
constexpr double kPurchaseWaitSeconds = 60;
// A step longer than this (the game was in the background) counts as this long.
constexpr int64_t kPurchaseLongestStepMicros = 1000000;
// Overdue purchases kept for a late answer, oldest first.
constexpr size_t kPurchaseMostOverdue = 8;

// A purchase asked of the host: the shop's slot and the jewels it credits.
struct Purchase_Request {
  int Slot = -1;
  int Jewels = 0;
};

// What the player is to be told of a settlement.
enum class Purchase_Told { Nothing, Thanks, Failed };

// What an answer or a step came to.
struct Purchase_Settlement {
  bool Taken = false;    // the answer belonged to a purchase in flight or overdue
  bool Settled = false;  // a purchase's outcome is new for the shops (Serial() moved on)
  Purchase_Told Told = Purchase_Told::Nothing;
  Purchase_Request Request;  // the purchase the answer or the wait settled
  int Credited = 0;          // what the balance grew by (less than asked at the jewel cap)
};

class Purchase_Queue {
 public:
  // Starts the purchase of `slot`, worth `jewels`; false (and a log line)
  // while another is in flight. The caller then asks the host.
  bool Start(int slot, int jewels);
  // The slot in flight, -1 when none.
  int Pending_Slot() const { return In_Flight_.Slot; }
  const std::vector<Purchase_Request>& Overdue() const { return Overdue_; }
  // Counts settled purchases, so that a shop sees each outcome once.
  int Serial() const { return Serial_; }
  // The last settled purchase's answer (-1 before any).
  int Last_Result() const { return Last_Result_; }

  // The game's running time since the last step, in microseconds or seconds;
  // a negative step counts as none. When the wait of the purchase in flight
  // runs out it fails (Told: Failed) and becomes overdue.
  Purchase_Settlement Step_Micros(int64_t elapsed_micros);
  Purchase_Settlement Step(double dt_seconds);

  // The host's answer. It settles the oldest overdue purchase first (a
  // success is credited to `info` and saved; a failure, already told, changes
  // nothing), else the one in flight. An answer with nothing in flight or
  // overdue is logged and changes nothing; an answer other than success or
  // failure counts as a failure.
  Purchase_Settlement Answer(int result, Game_Info& info);

 private:
  Purchase_Settlement Credit(const Purchase_Request& request, Game_Info& info);

  Purchase_Request In_Flight_;
  int64_t Waited_Micros_ = 0;
  std::vector<Purchase_Request> Overdue_;
  int Serial_ = 0;
  int Last_Result_ = -1;
};
