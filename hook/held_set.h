#pragma once
// The keys held at one time: a few, kept in a short list, so that a key going down or up
// costs no allocation.
#include <algorithm>
#include <vector>

namespace tessaro::hook {

template <typename Key>
class HeldSet {
public:
    void insert(Key key) {
        if (!contains(key)) keys_.push_back(key);
    }
    void erase(Key key) {
        const auto it = std::find(keys_.begin(), keys_.end(), key);
        if (it == keys_.end()) return;
        *it = keys_.back();
        keys_.pop_back();
    }
    bool contains(Key key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }
    auto begin() const { return keys_.begin(); }
    auto end() const { return keys_.end(); }

private:
    std::vector<Key> keys_;
};

}  // namespace tessaro::hook
