// The layer numbers the scenes' objects lie on. Numbers 1 to 4 have no names here.
#pragma once

#include "engine/behaviour.h"

namespace numhop {

class Layers : public engine::Cloneable<Layers, engine::Behaviour> {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 5;
    static constexpr int PLAYER = 6;
    static constexpr int STACKABLE = 7;
    static constexpr int STACKABLE_HOLDER = 8;
};

}  // namespace numhop
