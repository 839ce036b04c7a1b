#pragma once
#include <memory>
#include <utility>
#include <vector>

// The subsystems' window sets of the run. Each is created once, after the
// console, and they go in the reverse order of their creation, so a set
// given a window of an earlier one never outlives it.
class WindowSets {
  public:
    WindowSets() = default;
    ~WindowSets() { Clear(); }
    WindowSets(const WindowSets&) = delete;
    WindowSets& operator=(const WindowSets&) = delete;

    // Creates a set, which lives until Clear; returns it for the links
    // between sets.
    template <class Set, class... Args>
    Set& Create(Args&&... args) {
        auto set = std::make_shared<Set>(std::forward<Args>(args)...);
        sets_.push_back(set);
        return *set;
    }

    void Clear() {
        while (!sets_.empty()) sets_.pop_back();
    }

  private:
    std::vector<std::shared_ptr<void>> sets_;
};
