// The engine of one run: clocks, random numbers, input, scenes, the store, and the frame.
//
// The order inside one frame is fixed:
//   1. scenes   — loads and unloads asked for in an earlier frame take effect; then the
//                 frame callbacks of platform services (the publisher SDK, say)
//   2. input    — a tap drops the interface's focus; each tap goes to the interface first
//                 (a button under it clicks); a tap the interface does not take is cast
//                 through the main camera, and the behaviours of the collider it hits get OnTap
//   3. start    — Start of behaviours that became active and enabled since
//   4. update   — Update of every active, enabled, started behaviour, in scene order,
//                 depth first, components in order; then the fixed physics steps
//   5. routines — timed routines whose wait is over resume, in the order they started
//   6. destroy  — objects and components destroyed so far go (OnDisable, OnDestroy)
//   7. end      — routines waiting for the end of the frame resume: what was destroyed
//                 during the frame is gone by then, and a destroyed child no longer counts
//   8. destroy  — what the end-of-frame routines destroyed goes too
//   9. save     — the saves asked for during the frame are written, all in one transaction,
//                 before the next frame reads its input (a failed write stays pending and
//                 is tried again once a second)
#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/art_library.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/event.h"
#include "engine/event_record.h"
#include "engine/frame_pace.h"
#include "engine/input.h"
#include "engine/mesh.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/rigid_body.h"
#include "engine/scene_manager.h"
#include "engine/store.h"
#include "engine/time.h"
#include "engine/ui/interface_focus.h"

namespace engine {

/// The phases of a frame, in order.
enum class FramePhase {
    Idle,
    Scenes,
    Input,
    Start,
    Update,
    Routines,
    Destroy,
    EndOfFrame,
    LateDestroy,
    Save
};

class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;

    /// The engine of this run; exactly one exists at a time.
    static Engine& Current();
    /// The engine of this run, or null between engines.
    static Engine* CurrentOrNull();

    Time time;
    Random random;
    /// Seeded from the same seed, apart from `random`: see EffectsRandom().
    Random effectsRandom;
    Input input;
    SceneManager scenes{*this};
    EventRecord events;
    /// The button the keyboard and the controller act on; any tap of the pointer drops it.
    InterfaceFocus focus{events};
    /// The window's last frames and their pacing; empty in a headless run.
    FramePaceRecord pace;
    /// Screen size in pixels; the window sets it, headless runs keep the default.
    glm::vec2 screenSize{DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT};

    Store& GetStore() { return *store; }
    const Store& GetStore() const { return *store; }
    void SetStore(std::unique_ptr<Store> newStore);
    AudioOutput& Audio() { return *audio; }
    void SetAudio(std::unique_ptr<AudioOutput> output) { audio = std::move(output); }
    Physics& GetPhysics() { return *physics; }
    void SetPhysics(std::unique_ptr<Physics> world) { physics = std::move(world); }
    Rumble& GetRumble() { return *rumble; }
    void SetRumble(std::unique_ptr<Rumble> controller) { rumble = std::move(controller); }
    /// The meshes that renderers and colliders name; empty in headless runs.
    MeshLibrary meshes;
    /// The vector art that Images name; empty in headless runs, where nothing is drawn.
    ArtLibrary art;
    /// The language code of the interface's texts ("en", "ja", "zh_Hant" …): the fonts of
    /// Chinese, Japanese and Korean share characters but draw them differently.
    std::string textLanguage = "en";
    /// The interface reads from right to left (Arabic): every canvas lays its tree out as
    /// the mirror image of the left-to-right one (see GetScreenRect). The world, and the
    /// order of letters inside a text, stay as they are.
    bool interfaceRightToLeft = false;
    /// The player's input is touch-first (a phone's browser, which tells the page by its
    /// coarse pointer): on a screen wider than tall the interface is laid out as large as on
    /// the same phone upright (Canvas::ScaleFor). The page may change it between frames.
    bool touchFirst = false;
    /// False while the game draws a pointer of its own; the window hides the system's.
    bool showSystemPointer = true;
    /// True while the interface shows something that Esc closes (a panel over the board):
    /// a phone's back then closes it too. The browser's page keeps a history entry for it.
    bool backCloses = false;
    /// Set by a page that has a back button to keep in step: only then does the game work
    /// out `backCloses`, a look over the interface each frame that no desktop needs.
    bool tracksBack = false;
    /// The player asked for less motion: fades of interface groups cut from one end to the
    /// other on their first frame (see Animation), and the game leaves out its decorative
    /// motion. What happens, and when, stays the same. Set before the first scene loads.
    bool reducedMotion = false;
    /// What the player must be told as the game starts (progress restored from a backup,
    /// lost, or not kept), a few short lines each. Filled before the first scene loads.
    std::vector<std::string> playerNotices;
    /// Where the save lives, as the player would look for it to delete it: the save folder's
    /// path, or in the browser the site whose storage keeps it. Empty when no save outlasts
    /// the run (a replay, a machine with no folder for it). Set before the first scene loads.
    std::string saveLocation;
    /// Raised after an interface button clicked from a tap, a click or a key (for the click
    /// that answers every touch); not when code invokes a button's onClick itself.
    Event<> buttonClicked;

    /// Called once a frame after the scenes step, for services outside any scene.
    void AddFrameCallback(std::function<void()> callback) {
        frameCallbacks.push_back(std::move(callback));
    }

    /// Runs one whole frame of `realSeconds`.
    void RunFrame(float realSeconds);
    FramePhase Phase() const { return phase; }
    /// True when nothing is under way: no routine, no busy behaviour, no scene load.
    bool IsIdle() const;
    /// The real seconds from now in which nothing that shows will change unless input
    /// comes: 0 while a routine, a scene load, a start hook to run or a busy behaviour is
    /// under way, infinite when nothing is due to change at all.
    double SecondsStill() const;

    /// A new object under `parent`, or a root of the active scene.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    /// Copies a tree with its components and settings, appended last under `parent`
    /// (or a root of the active scene); hooks of the copy run at once when it is active.
    SceneObject* Instantiate(const SceneObject& original, SceneObject* parent);
    /// Marks for the end of the frame; destroying twice is harmless.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);

    /// The first main camera of an active object: the active scene's, else the first in
    /// SceneManager::Roots() order, where the objects kept across loads come last.
    Camera* MainCamera() const;
    /// Casts a tap at a screen point; the nearest collider's behaviours get OnTap.
    /// Returns the object hit, or null.
    SceneObject* DispatchTap(glm::vec2 screen);

    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Behaviour& owner);
    int RoutineCount() const;

    // Hooks of objects that come and go; called by SceneObject, Behaviour and the scenes.
    void WakeTree(SceneObject& root);
    void SleepTree(SceneObject& root);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    /// OnDisable and OnDestroy of a subtree, children first; the caller frees it.
    void TearDown(SceneObject& root);
    /// TearDown of each object of a list, and of those its hooks add to the list meanwhile.
    void TearDownEach(const std::vector<std::unique_ptr<SceneObject>>& objects);
    /// Called by scenes and objects whenever what a walk over every object meets changes:
    /// an object or component comes or goes, an object moves, a scene loads or unloads.
    /// The next walk is taken afresh. Harmless when no engine exists.
    static void NoteTreesChanged();
    /// The Rigidbody of every object, shown or hidden, in the order of a walk over every
    /// object (see Update); the list holds until the trees change, so the physics need not
    /// walk them each step. Showing or hiding an object leaves it as it is.
    std::shared_ptr<const std::vector<Ref<Rigidbody>>> RigidBodies() const;

private:
    struct RoutineSlot {
        RoutineId id;
        Ref<Behaviour> owner;
        Routine::Handle handle;
        int64_t readyFrame = 0;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };

    void RunStartHooks();
    void RunFrameHooks();
    void StepPhysics();
    void ResumeRoutines(bool endOfFrame);
    void Resume(RoutineSlot& slot);
    void Finish(RoutineSlot& slot);
    void PlanNextWake(RoutineSlot& slot);
    void DropFinishedRoutines();
    void FlushDestroyed();
    void TearDownComponent(Component& component);
    /// Tears down the objects of `objects` not yet in `walked`; false when there were none.
    bool TearDownEach(const std::vector<std::unique_ptr<SceneObject>>& objects,
                      std::unordered_set<const Object*>& walked);
    // What one walk over every object meets, in the order of the walk: the loaded scenes
    // in load order, the objects kept across loads last, each tree depth first, components
    // in order. It holds until the trees change; a pass over it keeps the walk it began
    // with, so hooks that change the trees meanwhile change nothing of that pass.
    struct SceneWalk {
        std::vector<Ref<Behaviour>> behaviours;
        std::vector<Ref<Camera>> cameras;
        std::vector<Ref<Rigidbody>> rigidBodies;
    };
    std::shared_ptr<const SceneWalk> Walk() const;

    std::unique_ptr<Store> store;
    std::unique_ptr<AudioOutput> audio;
    std::unique_ptr<Physics> physics;
    std::unique_ptr<Rumble> rumble;
    FramePhase phase = FramePhase::Idle;
    std::vector<std::unique_ptr<RoutineSlot>> routines;
    RoutineId lastRoutineId = 0;
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Ref<SceneObject>> destroyedObjects;
    std::vector<Ref<Component>> destroyedComponents;
    float physicsTime = 0.0f;
    std::vector<std::function<void()>> frameCallbacks;
    /// Null once the trees changed since the last walk.
    mutable std::shared_ptr<const SceneWalk> walk;
};

// Short forms for game code, all on the current engine.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent);
void Destroy(SceneObject* object);
void Destroy(Component* component);
Store& Prefs();
Input& GameInput();
SceneManager& Scenes();

}  // namespace engine
