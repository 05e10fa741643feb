/*
 * Turns a relative wait into an absolute resume time in game time.
 */
#include "engine/routine.h"

#include "engine/time.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = {RoutineWait::Kind::Seconds, GameTime().time + seconds, {}};
}

}  // namespace engine
