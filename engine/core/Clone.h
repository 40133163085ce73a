#pragma once
// The bookkeeping of one clone: which template object became which clone object, and every
// handle copied while the clone was made. Handles that pointed inside the template are
// re-pointed at the clone; handles to anything else keep their target.

#include <unordered_map>
#include <unordered_set>

namespace engine {

class Object;
class RefBase;

class CloneContext {
public:
    CloneContext();
    ~CloneContext();
    CloneContext(const CloneContext&) = delete;
    CloneContext& operator=(const CloneContext&) = delete;

    static CloneContext* Current();

    void Map(const Object* original, Object* clone) { map_[original] = clone; }
    Object* Find(const Object* original) const;
    void Track(RefBase* ref) { refs_.insert(ref); }
    void Untrack(RefBase* ref) { refs_.erase(ref); }
    // Re-points the tracked handles and stops tracking.
    void Finish();

private:
    std::unordered_map<const Object*, Object*> map_;
    std::unordered_set<RefBase*> refs_;
    CloneContext* previous_;
    bool finished_ = false;
};

} // namespace engine
