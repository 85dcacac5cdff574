// Per-frame functions keyed by (target, name). A target's functions run only
// while the target node is running.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  void schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                float delay = 0, bool once = false);
  void unschedule(Node* target, const std::string& key);
  void unscheduleAll(Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  void update(float dt);

 private:
  struct Entry {
    Node* target;
    std::string key;
    std::function<void(float)> fn;
    float delay;
    float elapsed;
    bool once;
    bool removed;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
