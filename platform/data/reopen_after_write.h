#pragma once
#include <initializer_list>
#include <vector>

class Query;

// The lists a window closes before it writes the rows they show: reopened
// when the write is done (reopen()) and, when the write failed and left
// before that, by the destructor, so the operator still sees the rows that
// are there.
class ReopenAfterWrite {
  public:
    // Closes each query given (null ones are skipped).
    explicit ReopenAfterWrite(std::initializer_list<Query*> lists);
    ~ReopenAfterWrite();
    ReopenAfterWrite(const ReopenAfterWrite&) = delete;
    ReopenAfterWrite& operator=(const ReopenAfterWrite&) = delete;

    // Reopens them now; a failure throws.
    void reopen();

  private:
    std::vector<Query*> lists_;
    bool reopened_ = false;
};
