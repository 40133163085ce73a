#pragma once
// A dictionary kept in its stored form, a list of key/value pairs, with a lookup map built from
// the list on first use. Writes go to both; enumeration walks the list.

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace QuillPackage::Utility {

template <class K, class V>
struct SerializableKeyValuePair {
    SerializableKeyValuePair() = default;
    SerializableKeyValuePair(K key, V value) : Key(std::move(key)), Value(std::move(value)) {}
    K Key{};
    V Value{};
};

template <class K, class V>
class SerializableDictionary {
public:
    using Pair = SerializableKeyValuePair<K, V>;

    // The lookup map, built from `list` on first use (the first pair of a key wins).
    const std::map<K, V>& Dictionary() const {
        if (!dictionary) {
            dictionary.emplace();
            for (const Pair& p : list) {
                dictionary->emplace(p.Key, p.Value);
            }
        }
        return *dictionary;
    }

    // Throws std::out_of_range for a missing key.
    const V& Get(const K& key) const { return Dictionary().at(key); }
    void Set(const K& key, const V& value) {
        Map()[key] = value;
        auto it = Find(key);
        if (it != list.end()) {
            it->Value = value;
        } else {
            list.emplace_back(key, value);
        }
    }
    // Does nothing when the key exists.
    void Add(const K& key, const V& value) {
        if (ContainsKey(key)) {
            return;
        }
        Map().emplace(key, value);
        list.emplace_back(key, value);
    }
    bool ContainsKey(const K& key) const { return Dictionary().count(key) > 0; }
    bool TryGetValue(const K& key, V& value) const {
        auto it = Dictionary().find(key);
        if (it == Dictionary().end()) {
            return false;
        }
        value = it->second;
        return true;
    }
    bool Remove(const K& key) {
        if (Map().erase(key) == 0) {
            return false;
        }
        if (auto it = Find(key); it != list.end()) {
            list.erase(it);
        }
        return true;
    }
    void Clear() {
        list.clear();
        dictionary.emplace();
    }
    int Count() const { return static_cast<int>(Dictionary().size()); }

    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }

    std::vector<Pair> list;

private:
    std::map<K, V>& Map() {
        Dictionary();
        return *dictionary;
    }
    typename std::vector<Pair>::iterator Find(const K& key) {
        return std::find_if(list.begin(), list.end(), [&](const Pair& p) { return p.Key == key; });
    }
    mutable std::optional<std::map<K, V>> dictionary;
};

} // namespace QuillPackage::Utility
