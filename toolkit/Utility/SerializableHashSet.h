#pragma once
// A set kept in its stored form, a list. On first use the set is built from the list and the list
// is emptied: from then on every operation works on the set alone.

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace QuillPackage::Utility {

template <class T, class Compare = std::less<T>>
class SerializableHashSet {
public:
    const std::set<T, Compare>& hashSet() const { return Set(); }

    bool Add(const T& item) { return Set().insert(item).second; }
    bool Contains(const T& item) const { return Set().count(item) > 0; }
    bool Remove(const T& item) { return Set().erase(item) > 0; }
    void Clear() { Set().clear(); }
    int Count() const { return static_cast<int>(Set().size()); }

    auto begin() const { return Set().begin(); }
    auto end() const { return Set().end(); }

    // The stored form. Mutable because the first read, even a const one, moves it into the set.
    mutable std::vector<T> list;

private:
    std::set<T, Compare>& Set() const {
        if (!set_) {
            set_.emplace(list.begin(), list.end());
            list.clear();
        }
        return *set_;
    }
    mutable std::optional<std::set<T, Compare>> set_;
};

} // namespace QuillPackage::Utility
