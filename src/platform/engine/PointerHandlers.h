#pragma once
// Interfaces a component implements to hear the pointer through WorldInput. Positions are world
// units. Only active, enabled components are called.
#include "utilities/Math.h"

namespace simmer {

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(Vec2 worldPosition) = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(Vec2 worldPosition) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(Vec2 worldPosition) = 0;
};

}  // namespace simmer
