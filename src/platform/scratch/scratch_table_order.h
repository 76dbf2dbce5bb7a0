// The one index of a scratch table: rows ordered by key text, ascending or descending, rows of
// equal keys in the order they were appended. Every operation takes logarithmic time, so moving,
// seeking and finding a row's place stay fast with thousands of rows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ScratchOrder {
 public:
  explicit ScratchOrder(bool descending);
  ~ScratchOrder();
  ScratchOrder(const ScratchOrder&) = delete;
  ScratchOrder& operator=(const ScratchOrder&) = delete;

  void insert(const std::string& key, long record);
  void erase(const std::string& key, long record);
  void clear();
  long size() const;

  // Record number at a 0-based position (position < size()).
  long record_at(long position) const;
  const std::string& key_at(long position) const;
  // Position of the entry; for an entry not in the order, the position the next entry after it
  // holds (size() when there is none).
  long position_of(const std::string& key, long record) const;
  // First position whose key begins with `prefix` or comes after it in index order; size() when
  // none does.
  long seek(std::string_view prefix) const;

 private:
  struct Tree;
  std::unique_ptr<Tree> tree_;
  bool descending_;
};

}  // namespace platform
