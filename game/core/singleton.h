// The base of every manager: one registered object per manager type, reached through
// `T::instance` from anywhere.
//
// Two ways to register, called by the manager on itself as it comes to life:
//  - keeping, SingletonAwake(this): the first object stays; a later one destroys its own
//    scene object. For the managers of the main scene, which lives the whole run.
//  - replacing, SingletonAwake(this, true): the newest object takes the slot; the older one
//    is left alone. For the managers of the game scene, loaded afresh every level.
//
// The slot is never emptied: after its object is destroyed it still refers to it, and
// instance.HoldsObject() still holds; that is the test registration makes. Code that uses
// the manager asks LiveInstance(), which is null unless the object still exists.
#pragma once

#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace numhop {

template <class T>
class Singleton : public engine::Behaviour {
public:
    static inline engine::Ref<T> instance;

    /// The registered object if it still exists, else null.
    static T* LiveInstance() { return instance.TryGet(); }

protected:
    virtual void SingletonAwake(T* newInstance) { SingletonAwake(newInstance, false); }

    virtual void SingletonAwake(T* newInstance, bool replaceOld) {
        if (replaceOld) {
            instance = newInstance;
            return;
        }
        if (instance.HoldsObject()) {
            engine::Destroy(Owner());
            return;
        }
        instance = newInstance;
    }
};

}  // namespace numhop
