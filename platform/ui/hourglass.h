#pragma once

// The hourglass while a window computes: shown from construction until end()
// or destruction, so it also ends when the work throws. An opener ends it
// before it shows the window it prepared.
class ScopedHourglass {
  public:
    ScopedHourglass();
    ~ScopedHourglass();
    ScopedHourglass(const ScopedHourglass&) = delete;
    ScopedHourglass& operator=(const ScopedHourglass&) = delete;
    void end();

  private:
    bool active_ = true;
};
