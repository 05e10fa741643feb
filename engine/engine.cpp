/*
 * Runs the frame loop for one current engine and carries out behaviour hooks, tap casting, fixed
 * physics steps, timed routines and deferred destruction. RunFrame moves `phase` forward and calls
 * the passes in order. Destroy only queues, and FlushDestroyed later runs the closing hooks and
 * frees. Hooks may change the trees in the middle of a pass, so passes go over copied references,
 * swapped-out queues or the snapshot from Walk, and test references before using them. That
 * snapshot is shared until NoteTreesChanged drops it, so a change to the trees must be reported
 * there.
 */
#include "engine/engine.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/collider.h"
#include "engine/ui/ui_input.h"

namespace engine {

namespace {
Engine* current = nullptr;

// Visits a parent before its children. It loops over the live child lists, so `visit` must not add
// or remove objects.
template <class Visit>
void ForEachObject(SceneObject& object, Visit& visit) {
    visit(object);
    for (const auto& child : object.Children()) ForEachObject(*child, visit);
}

// Hooks may add to a list while it is walked, which moves it in memory: walks go over
// copies, and again over what was added since, until nothing new is left.
template <class T>
std::vector<Ref<T>> NotWalked(const std::vector<std::unique_ptr<T>>& list,
                              std::unordered_set<const Object*>& walked) {
    // `walked` carries over between calls, so an item is returned once. With A and B walked and C
    // added since, the next call returns just C, and the one after it returns an empty list, which
    // ends the caller's loop.
    std::vector<Ref<T>> added;
    for (const auto& item : list)
        if (walked.insert(item.get()).second) added.emplace_back(item.get());
    return added;
}
}  // namespace

// Both generators follow from the one seed, but the inverted bits give the effects a seed of their
// own. The headless services make Audio(), GetPhysics() and GetRumble() usable before a real one
// is set.
Engine::Engine(uint64_t seed)
    : random(seed),
      effectsRandom(~seed),
      store(std::make_unique<Store>(nullptr)),
      audio(std::make_unique<HeadlessAudio>()),
      physics(std::make_unique<HeadlessPhysics>()),
      rumble(std::make_unique<HeadlessRumble>()) {
    NUMHOP_ASSERT(current == nullptr);
    current = this;
}

Engine::~Engine() {
    // Scenes unload while `current` and the services still exist, so closing hooks can reach them.
    // Coroutine frames left over are destroyed next; finished slots are skipped because Finish has
    // destroyed theirs.
    scenes.UnloadAll();
    for (auto& slot : routines)
        if (!slot->finished) slot->handle.destroy();
    current = nullptr;
}

Engine& Engine::Current() {
    NUMHOP_ASSERT(current != nullptr);
    return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

// The previous store is destroyed here, so a reference taken earlier from GetStore or Prefs must
// not be used afterwards.
void Engine::SetStore(std::unique_ptr<Store> newStore) { store = std::move(newStore); }

void Engine::RunFrame(float realSeconds) {
    time.BeginFrame(realSeconds);
    store->BeginFrame();
    // `phase` is set ahead of its step because PlanNextWake reads it to decide whether an
    // end-of-frame wait can still be met in this frame.
    phase = FramePhase::Scenes;
    scenes.ProcessPending();
    // The loop runs over the live list, so a callback must not add another callback.
    for (const auto& callback : frameCallbacks) callback();
    phase = FramePhase::Input;
    // A player who reaches for the pointer leaves the keys' focus behind.
    if (!input.Taps().empty()) focus.Drop();
    // The interface lies over the board: a tap it takes does not reach a collider behind.
    for (glm::vec2 tap : input.Taps())
        if (!DispatchInterfaceTap(scenes, tap, screenSize)) DispatchTap(tap);
    phase = FramePhase::Start;
    RunStartHooks();
    phase = FramePhase::Update;
    RunFrameHooks();
    StepPhysics();
    phase = FramePhase::Routines;
    ResumeRoutines(false);
    // Routines waiting for the end of the frame see this frame's destructions done.
    phase = FramePhase::Destroy;
    FlushDestroyed();
    phase = FramePhase::EndOfFrame;
    ResumeRoutines(true);
    phase = FramePhase::LateDestroy;
    FlushDestroyed();
    // Slots are erased only here, after both resume passes, so indices and slot references held
    // during those passes stay good.
    DropFinishedRoutines();
    phase = FramePhase::Save;
    store->EndFrame(time.unscaledTime);
    input.EndFrame();
    phase = FramePhase::Idle;
}

// A behaviour whose Start has yet to run does not count as work here, though SecondsStill does
// count it. Busy behaviours that are disabled or hidden are ignored.
bool Engine::IsIdle() const {
    if (scenes.HasPendingWork() || RoutineCount() > 0) return false;
    std::shared_ptr<const SceneWalk> walked = Walk();
    for (const Ref<Behaviour>& b : walked->behaviours)
        if (b.IsValid() && b->IsActiveAndEnabled() && b->IsBusy()) return false;
    return true;
}

double Engine::SecondsStill() const {
    // With game time stopped nothing of it runs out, but what runs in real time may change;
    // a behaviour still to start runs its start hook in the next frame.
    if (scenes.HasPendingWork() || RoutineCount() > 0 || !pendingStart.empty() ||
        time.timeScale <= 0.0f)
        return 0.0;
    float still = std::numeric_limits<float>::infinity();
    std::shared_ptr<const SceneWalk> walked = Walk();
    for (const Ref<Behaviour>& b : walked->behaviours)
        if (b.IsValid() && b->IsActiveAndEnabled()) still = std::min(still, b->SecondsStill());
    // Converts game seconds to real ones. If two behaviours report 3 and 8 seconds at a time scale
    // of 0.5, the result is 3 / 0.5 = 6. Infinity stays infinite, and the early return above rules
    // out division by zero.
    return static_cast<double>(still) / time.timeScale;
}

// --- objects -------------------------------------------------------------------------------

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    if (parent) return parent->CreateChild(std::move(name));
    Scene* scene = scenes.GetActiveScene();
    NUMHOP_ASSERT(scene != nullptr);
    return scene->CreateObject(std::move(name));
}

SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
    SceneObject* copy = CreateObject(original.name, parent);
    // Build the copy while it is hidden, so its hooks run once the whole tree is there.
    bool show = original.IsActiveSelf();
    // The field is set directly instead of through SetActive, so the change in activity has to be
    // reported by hand on the next line.
    copy->activeSelf = false;
    SceneObject::NoteActivityChanged();
    copy->transform.localPosition = original.transform.localPosition;
    copy->transform.localRotation = original.transform.localRotation;
    copy->transform.localScale = original.transform.localScale;
    for (const auto& component : original.Components()) copy->Attach(component->Clone());
    // Nested copies may switch themselves on, but they stay inactive in the hierarchy under the
    // hidden copy until it is shown. `parent` must not be `original` or lie inside it, or the copy
    // would be among the children being copied.
    for (const auto& child : original.Children()) Instantiate(*child, copy);
    if (show) copy->SetActive(true);
    return copy;
}

// The mark keeps an object from being queued twice. Nothing is freed here, so the pointer stays
// usable until the next FlushDestroyed.
void Engine::Destroy(SceneObject* object) {
    if (!object || object->pendingDestroy) return;
    object->pendingDestroy = true;
    destroyedObjects.emplace_back(object);
}

void Engine::Destroy(Component* component) {
    if (!component || component->pendingDestroy) return;
    component->pendingDestroy = true;
    destroyedComponents.emplace_back(component);
}

Camera* Engine::MainCamera() const {
    // The active scene's main camera first; then the first in load order, kept objects last.
    std::shared_ptr<const SceneWalk> walked = Walk();
    const Scene* active = scenes.GetActiveScene();
    for (bool activeOnly : {true, false})
        for (const Ref<Camera>& camera : walked->cameras) {
            if (!camera.IsValid() || !camera->isMain) continue;
            const SceneObject* owner = camera->Owner();
            if (activeOnly && owner->GetScene() != active) continue;
            // The walk also holds cameras of hidden objects, because showing or hiding does not
            // renew it, so activity is tested at the time of the call.
            if (owner->IsActiveInHierarchy()) return camera.Get();
        }
    return nullptr;
}

SceneObject* Engine::DispatchTap(glm::vec2 screen) {
    Camera* camera = MainCamera();
    if (!camera) return nullptr;
    Ray ray = camera->ScreenPointToRay(screen, screenSize);
    SceneObject* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (SceneObject* root : scenes.Roots(SceneManager::Kept::Include)) {
        for (BoxCollider* collider : root->GetComponentsInChildren<BoxCollider>()) {
            if (!collider->enabled) continue;
            std::optional<float> distance = collider->Raycast(ray);
            // The strict comparison keeps the first collider met on a tie: of distances 4, 2.5 and
            // 2.5, the second collider wins.
            if (distance && *distance < nearestDistance) {
                nearestDistance = *distance;
                nearest = collider->Owner();
            }
        }
    }
    if (!nearest) return nullptr;
    // References are collected first because an OnTap may add or remove components. The hit object
    // is returned even if none of its behaviours is active to receive the tap.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& component : nearest->Components())
        if (auto* b = component->AsBehaviour()) targets.emplace_back(b);
    for (const Ref<Behaviour>& b : targets)
        if (b.IsValid() && b->IsActiveAndEnabled()) b->OnTap();
    return nearest;
}

// --- hooks ---------------------------------------------------------------------------------

void Engine::WakeTree(SceneObject& root) {
    if (!root.IsActiveInHierarchy()) return;
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& component : root.Components())
        if (auto* b = component->AsBehaviour()) behaviours.emplace_back(b);
    for (const Ref<Behaviour>& b : behaviours) {
        if (!b.IsValid() || !root.IsActiveInHierarchy()) continue;
        if (!b->awoken) {
            // Set before the call, so that an Awake which leads back into WakeTree does not run
            // twice. A disabled behaviour still gets Awake, just not OnEnable.
            b->awoken = true;
            b->Awake();
        }
        // Everything is tested again because Awake may have disabled, destroyed, hidden or already
        // enabled the behaviour.
        if (b.IsValid() && b->enabled && !b->enabledCalled && root.IsActiveInHierarchy())
            EnableBehaviour(*b);
    }
    // Listed after the hooks above, so children they created are included. Those already awake are
    // passed over by their flags.
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : root.Children()) children.emplace_back(child.get());
    for (const Ref<SceneObject>& child : children)
        if (child.IsValid()) WakeTree(*child);
}

// Must be called before the object's own active flag is cleared, since it returns at once for an
// object that is off.
void Engine::SleepTree(SceneObject& root) {
    if (!root.IsActiveSelf()) return;  // that branch was asleep already
    // While the object is still active, an OnDisable that adds a behaviour wakes it: the
    // next walk puts it to sleep too.
    std::unordered_set<const Object*> walked;
    for (auto added = NotWalked(root.Components(), walked); !added.empty();
         added = NotWalked(root.Components(), walked)) {
        for (const Ref<Component>& component : added) {
            auto* b = dynamic_cast<Behaviour*>(component.TryGet());
            if (b && b->enabledCalled) DisableBehaviour(*b);
        }
    }
    std::vector<Ref<SceneObject>> children;
    for (const auto& child : root.Children()) children.emplace_back(child.get());
    for (const Ref<SceneObject>& child : children)
        if (child.IsValid()) SleepTree(*child);
}

void Engine::EnableBehaviour(Behaviour& b) {
    b.enabledCalled = true;
    // A behaviour switched on, off and on again before its first Start is queued twice;
    // RunStartHooks skips the second entry because `started` is set by then.
    if (!b.started) pendingStart.emplace_back(&b);
    b.OnEnable();
}

void Engine::DisableBehaviour(Behaviour& b) {
    b.enabledCalled = false;
    // Routines end before OnDisable runs and are not taken up again when the behaviour is next
    // enabled.
    StopRoutinesOf(b);
    b.OnDisable();
}

void Engine::RunStartHooks() {
    std::vector<Ref<Behaviour>> starting;
    // The swap leaves an empty queue for behaviours enabled by a Start hook; they start in the
    // next frame.
    starting.swap(pendingStart);
    for (const Ref<Behaviour>& b : starting) {
        // An inactive behaviour is dropped from the queue, not lost: `started` is still false, so
        // EnableBehaviour queues it again.
        if (!b.IsValid() || b->started || !b->IsActiveAndEnabled()) continue;
        b->started = true;
        b->Start();
    }
}

void Engine::NoteTreesChanged() {
    SceneObject::NoteActivityChanged();
    // This gives up only the engine's share of the snapshot. A pass under way holds its own share
    // and finishes on the old lists.
    if (current) current->walk.reset();
}

std::shared_ptr<const Engine::SceneWalk> Engine::Walk() const {
    if (walk) return walk;
    auto found = std::make_shared<SceneWalk>();
    auto collect = [&found](SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (auto* b = component->AsBehaviour()) found->behaviours.emplace_back(b);
            if (auto* c = ComponentAs<Camera>(component.get())) found->cameras.emplace_back(c);
            if (auto* r = ComponentAs<Rigidbody>(component.get()))
                found->rigidBodies.emplace_back(r);
        }
    };
    for (SceneObject* root : scenes.Roots(SceneManager::Kept::Include))
        ForEachObject(*root, collect);
    walk = std::move(found);
    return walk;
}

std::shared_ptr<const std::vector<Ref<Rigidbody>>> Engine::RigidBodies() const {
    std::shared_ptr<const SceneWalk> walked = Walk();
    // The result points at the list inside the snapshot but shares ownership of the whole
    // snapshot, so the list outlives a reset of `walk` without being copied.
    return {walked, &walked->rigidBodies};
}

void Engine::RunFrameHooks() {
    std::shared_ptr<const SceneWalk> walked = Walk();
    for (const Ref<Behaviour>& b : walked->behaviours)
        if (b.IsValid() && b->started && b->IsActiveAndEnabled()) b->Update();
}

void Engine::StepPhysics() {
    physicsTime += time.deltaTime;
    // Time short of a full step carries over. With a step of 0.02, a frame of 0.05 runs two steps
    // and leaves about 0.01 for the next. The step must be above zero for the loop to end.
    while (physicsTime >= time.fixedDeltaTime) {
        physics->Step(*this, time.fixedDeltaTime);
        physicsTime -= time.fixedDeltaTime;
    }
}

// --- routines ------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Behaviour& owner, Routine routine) {
    // Release hands over the coroutine, so from here on it must be destroyed by hand, also when
    // the start is refused.
    Routine::Handle handle = routine.Release();
    if (!owner.IsActiveAndEnabled()) {
        handle.destroy();
        return 0;
    }
    auto slot = std::make_unique<RoutineSlot>();
    // Ids count up from 1, which leaves 0 free to mean that nothing started.
    slot->id = ++lastRoutineId;
    slot->owner = Ref<Behaviour>(&owner);
    slot->handle = handle;
    // The slot lives on the heap, so this reference holds even when routines started inside Resume
    // make the vector grow.
    RoutineSlot& started = *slot;
    routines.push_back(std::move(slot));
    RoutineId id = started.id;  // the routine may start others before its first wait
    Resume(started);
    return id;
}

void Engine::Resume(RoutineSlot& slot) {
    // While this is set, a stop only leaves a request, because a coroutine frame must not be
    // destroyed while its own code runs. The request is honoured once the routine reaches its next
    // wait or its end.
    slot.running = true;
    slot.handle.promise().wait = {};
    slot.handle.resume();
    slot.running = false;
    if (slot.handle.done() || slot.stopRequested)
        Finish(slot);
    else
        PlanNextWake(slot);
}

void Engine::Finish(RoutineSlot& slot) {
    if (slot.finished) return;
    // Set before the frame is destroyed: destructors of the routine's locals may stop routines,
    // and a second Finish must then do nothing.
    slot.finished = true;
    slot.handle.destroy();
}

void Engine::PlanNextWake(RoutineSlot& slot) {
    const RoutineWait& wait = slot.handle.promise().wait;
    // Idle comes first in the enum, so it is excluded by name. With frameCount 10, an end-of-frame
    // wait begun during Update is ready in frame 10; begun during EndOfFrame or between frames, it
    // is ready in frame 11, like any other wait.
    bool beforeEndOfFrame = phase != FramePhase::Idle && phase < FramePhase::EndOfFrame;
    bool endOfThisFrame = wait.kind == RoutineWait::Kind::EndOfFrame && beforeEndOfFrame;
    slot.readyFrame = endOfThisFrame ? time.frameCount : time.frameCount + 1;
}

void Engine::StopRoutine(RoutineId id) {
    for (auto& slot : routines) {
        if (slot->id != id || slot->finished) continue;
        if (slot->running)
            slot->stopRequested = true;
        else
            Finish(*slot);
    }
}

void Engine::StopRoutinesOf(const Behaviour& owner) {
    for (auto& slot : routines) {
        if (slot->finished || slot->owner.Peek() != &owner) continue;
        if (slot->running)
            slot->stopRequested = true;
        else
            Finish(*slot);
    }
}

int Engine::RoutineCount() const {
    int count = 0;
    // Finished slots stay in the list until DropFinishedRoutines, so its size would count too
    // many.
    for (const auto& slot : routines)
        if (!slot->finished) ++count;
    return count;
}

void Engine::ResumeRoutines(bool endOfFrame) {
    // Routines started during this pass ran up to their first wait already.
    size_t count = routines.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = *routines[i];
        if (slot.finished) continue;
        if (!slot.owner.IsValid()) {
            Finish(slot);
            continue;
        }
        const RoutineWait& wait = slot.handle.promise().wait;
        if ((wait.kind == RoutineWait::Kind::EndOfFrame) != endOfFrame) continue;
        if (time.frameCount < slot.readyFrame) continue;
        // Waits other than Seconds and Until need nothing beyond `readyFrame`.
        bool ready = true;
        if (wait.kind == RoutineWait::Kind::Seconds) ready = time.time >= wait.resumeAt;
        if (wait.kind == RoutineWait::Kind::Until) ready = wait.condition();
        if (ready) Resume(slot);
    }
}

void Engine::DropFinishedRoutines() {
    std::erase_if(routines, [](const std::unique_ptr<RoutineSlot>& s) { return s->finished; });
}

// --- destruction ---------------------------------------------------------------------------

void Engine::TearDownComponent(Component& component) {
    auto* b = dynamic_cast<Behaviour*>(&component);
    if (!b) return;
    if (b->enabledCalled) DisableBehaviour(*b);
    // Catches routines that OnDisable itself started, which the stop inside DisableBehaviour came
    // too early for. A behaviour that never woke gets no OnDestroy.
    StopRoutinesOf(*b);
    if (b->awoken) b->OnDestroy();
}

void Engine::TearDown(SceneObject& root) {
    // With the mark set, a Destroy call on this object from one of the hooks below does nothing.
    root.pendingDestroy = true;
    // What the hooks add to an object on its way out goes the same way, with its hooks.
    std::unordered_set<const Object*> walked;
    for (;;) {
        // If a component's hook adds another component, the second round tears that one down and a
        // third round finds nothing and returns.
        bool more = TearDownEach(root.Children(), walked);
        std::vector<Ref<Component>> added = NotWalked(root.Components(), walked);
        for (const Ref<Component>& component : added)
            if (component.IsValid()) TearDownComponent(*component);
        if (!more && added.empty()) return;
    }
}

bool Engine::TearDownEach(const std::vector<std::unique_ptr<SceneObject>>& objects,
                          std::unordered_set<const Object*>& walked) {
    std::vector<Ref<SceneObject>> added = NotWalked(objects, walked);
    for (const Ref<SceneObject>& object : added)
        if (object.IsValid()) TearDown(*object);
    return !added.empty();
}

void Engine::TearDownEach(const std::vector<std::unique_ptr<SceneObject>>& objects) {
    std::unordered_set<const Object*> walked;
    while (TearDownEach(objects, walked)) {
    }
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroyedObjects.empty() || !destroyedComponents.empty()) {
        // Components go before objects, so one whose object is queued as well is already removed
        // when TearDown walks that object, and its OnDestroy runs once.
        std::vector<Ref<Component>> components;
        components.swap(destroyedComponents);
        for (const Ref<Component>& c : components) {
            if (!c.IsValid()) continue;
            TearDownComponent(*c);
            if (c.IsValid()) c->Owner()->RemoveComponent(c.Get());
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyedObjects);
        for (const Ref<SceneObject>& o : objects) {
            // A child queued along with its parent may have been freed with the parent's subtree
            // earlier in this loop.
            if (!o.IsValid()) continue;
            TearDown(*o);
            if (o.IsValid()) o->Detach();  // frees the subtree
        }
    }
}

// --- short forms ---------------------------------------------------------------------------

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    return Engine::Current().Instantiate(original, parent);
}
// The short forms go through Current(), so they need a living engine.
void Destroy(SceneObject* object) { Engine::Current().Destroy(object); }
void Destroy(Component* component) { Engine::Current().Destroy(component); }
Store& Prefs() { return Engine::Current().GetStore(); }
Input& GameInput() { return Engine::Current().input; }
SceneManager& Scenes() { return Engine::Current().scenes; }
EventRecord& GameEvents() { return Engine::Current().events; }

}  // namespace engine
