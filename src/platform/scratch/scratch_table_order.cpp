#include "platform/scratch/scratch_table_order.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

namespace platform {

namespace {

struct Entry {
  std::string key;
  long record;
};

struct IndexOrder {
  bool descending = false;
  bool operator()(const Entry& a, const Entry& b) const {
    if (a.key != b.key) return descending ? a.key > b.key : a.key < b.key;
    return a.record < b.record;
  }
};

// A red-black tree that also knows the size of every subtree, so that "the n-th row" and "the
// place of this row" are found without walking the rows.
using OrderTree = __gnu_pbds::tree<Entry, __gnu_pbds::null_type, IndexOrder, __gnu_pbds::rb_tree_tag,
                                   __gnu_pbds::tree_order_statistics_node_update>;

}  // namespace

struct ScratchOrder::Tree {
  explicit Tree(bool descending) : entries(IndexOrder{descending}) {}
  OrderTree entries;
};

ScratchOrder::ScratchOrder(bool descending) : tree_(std::make_unique<Tree>(descending)), descending_(descending) {}
ScratchOrder::~ScratchOrder() = default;

void ScratchOrder::insert(const std::string& key, long record) { tree_->entries.insert(Entry{key, record}); }
void ScratchOrder::erase(const std::string& key, long record) { tree_->entries.erase(Entry{key, record}); }
void ScratchOrder::clear() { tree_->entries.clear(); }
long ScratchOrder::size() const { return static_cast<long>(tree_->entries.size()); }

long ScratchOrder::record_at(long position) const {
  return tree_->entries.find_by_order(static_cast<std::size_t>(position))->record;
}

const std::string& ScratchOrder::key_at(long position) const {
  return tree_->entries.find_by_order(static_cast<std::size_t>(position))->key;
}

long ScratchOrder::position_of(const std::string& key, long record) const {
  return static_cast<long>(tree_->entries.order_of_key(Entry{key, record}));
}

long ScratchOrder::seek(std::string_view prefix) const {
  // Keys cut to the prefix's length keep the index order, so a binary search over positions
  // finds the first one that is not before the prefix.
  auto before = [&](long position) {
    const std::string_view head = std::string_view(key_at(position)).substr(0, prefix.size());
    return descending_ ? head > prefix : head < prefix;
  };
  long low = 0, high = size();
  while (low < high) {
    const long middle = low + (high - low) / 2;
    if (before(middle))
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

}  // namespace platform
