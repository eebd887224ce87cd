#pragma once

namespace isles {

// A destroyable object that strikes the character; its region tells it how hard.
class IEnemy {
public:
    virtual ~IEnemy() = default;
    // The damage one blow deals to the character.
    virtual void SetDamage(int damage) = 0;
};

}  // namespace isles
