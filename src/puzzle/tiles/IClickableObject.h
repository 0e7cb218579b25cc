#pragma once

namespace simmer {

// Something the tap ray can pick on the board.
class IClickableObject {
public:
    virtual ~IClickableObject() = default;
    virtual void OnObjectClicked() = 0;
};

}  // namespace simmer
