// A place for the app-tracking consent of iOS; a scene may carry it, and it does nothing.
#pragma once

#include "engine/behaviour.h"

namespace numhop {

class IOSATTracking : public engine::Cloneable<IOSATTracking, engine::Behaviour> {};

}  // namespace numhop
