#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace isles {

class Transform;

// The transforms that one system follows and that changed since it last looked: their local
// position, rotation or scale was set (even to the value it had) or their parent changed. A system
// that keeps its own copy of some transforms' placements visits these instead of reading every
// transform it follows each frame. A transform has at most one follower, and a parent's change is
// not its children's: a follower that depends on a transform's ancestors reads them itself.
class TransformChanges {
public:
    TransformChanges() = default;
    ~TransformChanges();
    TransformChanges(const TransformChanges&) = delete;
    TransformChanges& operator=(const TransformChanges&) = delete;

    // Starts (or goes on) following a transform, taking it from any other follower, and returns
    // the number that stands for it in Changed() until it is unfollowed (numbers are reused after
    // that).
    // Following is no change of the transform, so a follower may follow transforms it cannot write.
    std::uint32_t Follow(const Transform& transform);
    // Stops following a transform this follower follows; others are left alone.
    void Unfollow(const Transform& transform);
    // The number of a transform this follower follows.
    std::optional<std::uint32_t> NumberOf(const Transform& transform) const;

    // The numbers of the followed transforms that changed since the last Clear, each once, in
    // the order of their first change.
    const std::vector<std::uint32_t>& Changed() const { return _changed; }
    void Clear();

    // While quiet, changes go unnoted: the follower's own writes to the transforms it follows.
    void SetQuiet(bool quiet) { _quiet = quiet; }

private:
    friend class Transform;

    void Note(std::uint32_t key) {
        if (!_quiet && !_noted[key]) {
            _noted[key] = 1;
            _changed.push_back(key);
        }
    }

    // By number: the transform (nullptr for a free number) and whether it is in _changed.
    std::vector<const Transform*> _followed;
    std::vector<std::uint8_t> _noted;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _changed;
    bool _quiet = false;
};

}  // namespace isles
