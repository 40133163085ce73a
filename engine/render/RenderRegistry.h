#pragma once
// The renderers, decals, particle systems, cameras and lights that are enabled on active objects,
// kept as they switch on and off, so that gathering a frame's draws, or finding the main camera
// once per health bar per frame, does not search every object.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/core/App.h"

namespace engine {

class MeshRenderer;
class Decal;
class ParticleSystem;
class Camera;
class DirectionalLight;

// Items in the order they were added. Adding and removing cost the same however many there are
// (a battle has tens of thousands of renderers and switches some off every frame): a removal
// leaves a hole that iteration skips, and the holes are closed once they are half the list.
template <class T>
class RegistryList {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;
        Iterator(T* const* at, T* const* end) : at_(at), end_(end) { Skip(); }
        T* operator*() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        void Skip() {
            while (at_ != end_ && !*at_) {
                ++at_;
            }
        }
        T* const* at_;
        T* const* end_;
    };

    bool Contains(const T* item) const { return index_.count(item) != 0; }
    void Add(T* item) {
        if (index_.emplace(item, items_.size()).second) {
            items_.push_back(item);
        }
    }
    void Remove(T* item) {
        auto it = index_.find(item);
        if (it == index_.end()) {
            return;
        }
        items_[it->second] = nullptr;
        index_.erase(it);
        if (++holes_ * 2 > items_.size()) {
            std::erase(items_, nullptr);
            holes_ = 0;
            for (size_t i = 0; i < items_.size(); ++i) {
                index_[items_[i]] = i;
            }
        }
    }
    size_t size() const { return items_.size() - holes_; }
    bool empty() const { return size() == 0; }
    Iterator begin() const { return Iterator(items_.data(), items_.data() + items_.size()); }
    Iterator end() const { return Iterator(items_.data() + items_.size(), items_.data() + items_.size()); }

private:
    std::vector<T*> items_;
    std::unordered_map<const T*, size_t> index_;
    size_t holes_ = 0;
};

class RenderRegistry : public Service {
public:
    // The registry of the App the component lives in, created on first use.
    static RenderRegistry& Of(App& app) {
        if (auto* r = app.GetService<RenderRegistry>()) {
            return *r;
        }
        return app.EmplaceService<RenderRegistry>();
    }

    // In the order they were enabled; removal keeps the order of the others.
    template <class T>
    static void Add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }
    template <class T>
    static void Add(RegistryList<T>& list, T* item) {
        list.Add(item);
    }
    template <class T>
    static void Remove(RegistryList<T>& list, T* item) {
        list.Remove(item);
    }

    RegistryList<MeshRenderer> renderers;
    RegistryList<Decal> decals;
    RegistryList<ParticleSystem> particleSystems;
    std::vector<Camera*> cameras;
    std::vector<DirectionalLight*> lights;
};

} // namespace engine
