/*
 * Pins down what the engine does in a frame and in which order: input, hooks, routines,
 * destruction and store writes. The tests build objects in the fixture's world, hang recorders on
 * many of them that write lines such as "Cube.Update" to a shared log, run whole frames and
 * compare the lines with an exact list. Taking the log empties it, so lines from the setup are
 * taken and dropped before the step under test. A recorder can also be given a reaction that
 * changes the world from inside a hook. Where a test walks through a table of steps, a step starts
 * from the state the previous one left, so their order matters.
 */
#include "engine/engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/scene.h"
#include "tests/engine/test_world.h"

namespace {

using engine::BoxCollider;
using engine::Ref;
using engine::SceneObject;
using enginetest::Log;
using enginetest::Recorder;
using enginetest::WriteAfter;

using EngineObjects = enginetest::EngineWorld;
using EngineHooks = enginetest::EngineWorld;

// --- objects and destruction ---------------------------------------------------------------

TEST_F(EngineObjects, DestroyedChildCountsAmongItsSiblingsUntilTheEndOfTheFrame) {
    SceneObject* parent = Make("Parent");
    SceneObject* first = Make("First", parent);
    SceneObject* second = Make("Second", parent);
    // Taken before the destruction so that the test can watch the reference go from valid to dead.
    Ref<SceneObject> gone(first);

    // Destroying marks the object and leaves it in place until the frame ends; the second call
    // must change nothing.
    world.Destroy(first);
    world.Destroy(first);
    EXPECT_TRUE(first->IsPendingDestroy());
    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(parent->GetChild(0), first);
    EXPECT_EQ(first->GetSiblingIndex(), 0);
    // Made while First is still waiting to go, so it gets index 2. Once the frame has removed
    // First, Second and Third move down to 0 and 1.
    SceneObject* third = Make("Third", parent);
    EXPECT_EQ(parent->ChildCount(), 3);
    EXPECT_EQ(parent->GetChild(2), third);
    EXPECT_EQ(third->GetSiblingIndex(), 2);
    EXPECT_TRUE(gone.IsValid());

    RunFrames(1);
    EXPECT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(parent->GetChild(0), second);
    EXPECT_EQ(second->GetSiblingIndex(), 0);
    EXPECT_EQ(third->GetSiblingIndex(), 1);

    // The slot still holds the freed object; comparing it touches only the address.
    EXPECT_TRUE(gone.HoldsObject());
    // HoldsObject tells whether the reference was ever given an object, IsValid whether that
    // object is still alive. A reference to a destroyed object therefore differs from an empty
    // one, for which both are false.
    EXPECT_FALSE(gone.IsValid());
    EXPECT_EQ(gone.TryGet(), nullptr);
    Ref<SceneObject> same = gone;
    EXPECT_TRUE(gone == same);
    EXPECT_FALSE(gone == Ref<SceneObject>(second));
    EXPECT_FALSE(gone == second);
    // Converting to a reference of the base type must carry the dead state along.
    Ref<engine::Object> widened = gone;
    EXPECT_TRUE(widened.HoldsObject());
    EXPECT_FALSE(widened.IsValid());
    EXPECT_FALSE(Ref<SceneObject>().HoldsObject());
    EXPECT_FALSE(Ref<SceneObject>().IsValid());
}

// Whatever is destroyed first, and however often, the hooks must come out in the same order. The
// cases share one expected log for that reason.
TEST_F(EngineObjects, DestroyRunsOnDestroyOnceChildrenBeforeParents) {
    struct Case {
        const char* name;
        std::function<void(SceneObject* parent, SceneObject* child, Recorder* grandchild)> destroy;
    };
    const Case cases[] = {
        {"the parent", [&](SceneObject* p, SceneObject*, Recorder*) { world.Destroy(p); }},
        {"the parent twice",
         [&](SceneObject* p, SceneObject*, Recorder*) {
             world.Destroy(p);
             world.Destroy(p);
         }},
        {"the child, then the parent",
         [&](SceneObject* p, SceneObject* c, Recorder*) {
             world.Destroy(c);
             world.Destroy(p);
         }},
        {"the parent, then the child",
         [&](SceneObject* p, SceneObject* c, Recorder*) {
             world.Destroy(p);
             world.Destroy(c);
         }},
        {"the grandchild's component, then the parent",
         [&](SceneObject* p, SceneObject*, Recorder* g) {
             world.Destroy(g);
             world.Destroy(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder* parent = MakeRecorded("Parent");
        Recorder* child = MakeRecorded("Child", parent->Owner());
        Recorder* grandchild = MakeRecorded("Grandchild", child->Owner());
        // Lets the recorders go through Start, so the frame under test begins with Update.
        RunFrames(1);
        Take();

        c.destroy(parent->Owner(), child->Owner(), grandchild);
        // Null is accepted and ignored. The casts choose between the overloads for objects and for
        // components.
        world.Destroy(static_cast<SceneObject*>(nullptr));
        world.Destroy(static_cast<engine::Component*>(nullptr));
        EXPECT_TRUE(Take().empty()) << "nothing goes before the end of the frame";
        RunFrames(1);
        // Objects waiting to be destroyed still get this frame's Update, parents first. The
        // teardown then runs from the deepest object upwards, with OnDisable directly before
        // OnDestroy for one recorder after the other.
        EXPECT_EQ(Take(), (Log{"Parent.Update", "Child.Update", "Grandchild.Update",
                               "Grandchild.OnDisable", "Grandchild.OnDestroy", "Child.OnDisable",
                               "Child.OnDestroy", "Parent.OnDisable", "Parent.OnDestroy"}));
        RunFrames(1);
        EXPECT_TRUE(Take().empty());
        // Also makes sure that the next case starts with an empty scene.
        EXPECT_TRUE(stage->RootObjects().empty());
    }
}

TEST_F(EngineObjects, ObjectDestroyedDuringUpdateStillUpdatesThatFrameThenGoes) {
    Recorder* killer = MakeRecorded("Killer");
    // Held through a reference because the object is freed at the end of the first frame, and the
    // reaction below looks at it again in the second.
    Ref<SceneObject> victim = Make("Victim");
    Record(victim.Get());
    killer->react = [&](Recorder&, std::string_view hook) {
        if (hook == "Update" && victim.IsValid()) world.Destroy(victim.Get());
    };
    Take();

    RunFrames(1);
    // Both Starts come before the first Update. The victim follows its killer in the walk and
    // still gets its Update, since destruction waits for the end of the frame.
    EXPECT_EQ(Take(), (Log{"Killer.Start", "Victim.Start", "Killer.Update", "Victim.Update",
                           "Victim.OnDisable", "Victim.OnDestroy"}));
    EXPECT_FALSE(victim.IsValid());
    RunFrames(1);
    EXPECT_EQ(Take(), (Log{"Killer.Update"}));
}

TEST_F(EngineObjects, DestroyingAComponentLeavesItsObjectAndTheOtherComponents) {
    SceneObject* box = Make("Box");
    auto* collider = box->AddComponent<BoxCollider>();
    Ref<Recorder> recorder = Record(box);
    Take();

    world.Destroy(recorder.Get());
    world.Destroy(recorder.Get());
    // Until the frame ends the component can still be found on its object, although it is already
    // marked.
    EXPECT_TRUE(recorder->IsPendingDestroy());
    EXPECT_EQ(box->GetComponent<Recorder>(), recorder.Get());
    RunFrames(1);
    EXPECT_EQ(Take(), (Log{"Box.Start", "Box.Update", "Box.OnDisable", "Box.OnDestroy"}));
    EXPECT_FALSE(recorder.IsValid());
    EXPECT_EQ(box->GetComponent<Recorder>(), nullptr);
    ASSERT_EQ(box->Components().size(), 1u);
    EXPECT_EQ(box->GetComponent<BoxCollider>(), collider);
    EXPECT_FALSE(box->IsPendingDestroy());
    ASSERT_EQ(stage->RootObjects().size(), 1u);
    RunFrames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EngineObjects, HooksThatAddToWhatIsGoingLeaveNothingHalfDone) {
    // Each hook adds to the lists being walked; what it adds goes the same way, hooks and all.
    struct Case {
        const char* name;
        const char* hook;
        // Run from inside the named hook, while the engine is walking the lists this adds to.
        std::function<void(Recorder&)> add;
        std::function<void(SceneObject* parent)> end;
        Log expected;
    };
    // Hiding acts inside the call, so OnDisable runs before the next frame and no Update follows.
    // Destroying waits for the end of the frame, which is why its expected logs begin with
    // Child.Update.
    auto hide = [](SceneObject* parent) { parent->SetActive(false); };
    auto destroy = [&](SceneObject* parent) { world.Destroy(parent); };
    // A recorder added to the same object logs under the same name. In the second case, the first
    // recorder's OnDisable adds another, whose Awake and OnEnable run at once. The first then gets
    // its OnDestroy, and the newcomer its own OnDisable and OnDestroy. A recorder named Late goes
    // through the same four hooks on an object of its own.
    const Case cases[] = {
        {"hiding: OnDisable adds a component",
         "OnDisable",
         [&](Recorder& r) { Record(r.Owner()); },
         hide,
         {"Child.OnDisable", "Child.Awake", "Child.OnEnable", "Child.OnDisable"}},
        {"destroying: OnDisable adds a component",
         "OnDisable",
         [&](Recorder& r) { Record(r.Owner()); },
         destroy,
         {"Child.Update", "Child.OnDisable", "Child.Awake", "Child.OnEnable", "Child.OnDestroy",
          "Child.OnDisable", "Child.OnDestroy"}},
        {"destroying: OnDestroy adds a child",
         "OnDestroy",
         [&](Recorder& r) { MakeRecorded("Late", r.Owner()); },
         destroy,
         {"Child.Update", "Child.OnDisable", "Child.OnDestroy", "Late.Awake", "Late.OnEnable",
          "Late.OnDisable", "Late.OnDestroy"}},
        {"destroying: OnDestroy adds a sibling",
         "OnDestroy",
         [&](Recorder& r) { MakeRecorded("Late", r.Owner()->Parent()); },
         destroy,
         {"Child.Update", "Child.OnDisable", "Child.OnDestroy", "Late.Awake", "Late.OnEnable",
          "Late.OnDisable", "Late.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = Make("Parent");
        // Eight children and eight components: one more moves a list in memory.
        for (int i = 0; i < 7; ++i) Make("Sibling", parent)->AddComponent<BoxCollider>();
        Recorder* child = MakeRecorded("Child", parent);
        for (int i = 0; i < 7; ++i) child->Owner()->AddComponent<BoxCollider>();
        // Limits the reaction to one addition, whatever hooks the child still gets.
        bool added = false;
        child->react = [&](Recorder& r, std::string_view hook) {
            if (hook != c.hook || added) return;
            added = true;
            c.add(r);
        };
        RunFrames(1);
        Take();

        // After a destroying case the parent has been freed, and the reference tells this apart
        // from a hiding case, which leaves it alive and to be destroyed below.
        Ref<SceneObject> kept(parent);
        c.end(parent);
        RunFrames(1);
        EXPECT_EQ(Take(), c.expected);
        if (kept.IsValid()) world.Destroy(parent);
        RunFrames(1);
        Take();
        EXPECT_TRUE(stage->RootObjects().empty());
    }
}

TEST_F(EngineObjects, UnloadingASceneWhoseOnDestroyAddsARootTearsThatDownToo) {
    world.scenes.Register(1, "Level", [&](engine::Scene& scene) {
        // Seven rocks and Last make eight roots, so the root added during the unload makes the
        // list grow while it is being torn down.
        for (int i = 0; i < 7; ++i) scene.CreateObject("Rock");
        Recorder* last = scene.CreateObject("Last")->AddComponent<Recorder>(&log);
        last->react = [&scene, this](Recorder&, std::string_view hook) {
            if (hook == "OnDestroy") scene.CreateObject("Late")->AddComponent<Recorder>(&log);
        };
    });
    world.scenes.LoadSceneNow(1);
    Take();
    // The request is carried out in the next frame, before its Starts and Updates, so neither
    // shows up in the log.
    world.scenes.UnloadSceneAsync(1);
    RunFrames(1);
    EXPECT_EQ(Take(), (Log{"Last.OnDisable", "Last.OnDestroy", "Late.Awake", "Late.OnEnable",
                           "Late.OnDisable", "Late.OnDestroy"}));
}

// --- hooks ---------------------------------------------------------------------------------

// Writes how many children `parent` has at the end of the frame, then destroys its own object.
engine::Routine CountChildrenAtEndOfFrame(Recorder& recorder, SceneObject& parent) {
    // Resumes once the frame's destruction is done, so the count below leaves out children
    // destroyed in that frame. The recorder and the parent are held by reference and must live
    // until then.
    co_await engine::EndOfFrame{};
    recorder.Write("EndOfFrame " + std::to_string(parent.ChildCount()));
    engine::Destroy(recorder.Owner());
}

TEST_F(EngineHooks, OneFrameRunsInputStartUpdateRoutinesDestructionThenEndOfFrame) {
    SceneObject* camera = Make("Camera");
    camera->transform.localPosition = {0.0f, 0.0f, 10.0f};  // looks down -Z at the origin
    camera->AddComponent<engine::Camera>();
    SceneObject* board = Make("Board");
    SceneObject* cube = Make("Cube", board);
    cube->AddComponent<BoxCollider>();
    Recorder* recorder = Record(cube);
    recorder->react = [&](Recorder& r, std::string_view hook) {
        // The cube destroys itself in its Update, yet its routine still resumes later in the same
        // frame, because destruction comes after the routines.
        if (hook == "Update") world.Destroy(r.Owner());
    };
    // Started before any frame has run, so the next frame it waits for is the first one.
    recorder->StartRoutine(WriteAfter(*recorder, engine::NextFrame{}, "Routine"));
    Recorder* watcher = MakeRecorded("Watcher");
    watcher->StartRoutine(CountChildrenAtEndOfFrame(*watcher, *board));
    EXPECT_EQ(Take(), (Log{"Cube.Awake", "Cube.OnEnable", "Watcher.Awake", "Watcher.OnEnable"}));

    // The press waits in the input until the frame begins. The centre of the screen looks straight
    // at the cube at the origin, and OnTap comes even before the cube's Start.
    world.input.PressPointer(world.screenSize * 0.5f);
    RunFrames(1);
    // The end-of-frame wait sees the cube gone; what it destroys goes in the same frame.
    EXPECT_EQ(Take(), (Log{"Cube.OnTap", "Cube.Start", "Watcher.Start", "Cube.Update",
                           "Watcher.Update", "Cube.Routine", "Cube.OnDisable", "Cube.OnDestroy",
                           "Watcher.EndOfFrame 0", "Watcher.OnDisable", "Watcher.OnDestroy"}));
    // Routines end together with the objects that own them, and the camera and the board are the
    // two roots left.
    EXPECT_EQ(world.RoutineCount(), 0);
    EXPECT_EQ(stage->RootObjects().size(), 2u);
}

// Keeps how many keys each transaction the store hands it holds.
class WriteCounter : public engine::StoreBackend {
public:
    // Writes into a list owned by the test, which can then read it after the store has taken over
    // this backend.
    explicit WriteCounter(std::vector<size_t>& writes) : writes(writes) {}
    // Adds no entries and reports success, so the store starts out empty.
    bool LoadAll(std::map<std::string, int64_t>&) override { return true; }
    bool WriteChanges(const std::vector<engine::StoreChange>& changes) override {
        writes.push_back(changes.size());
        return true;
    }

private:
    std::vector<size_t>& writes;
};

engine::Routine SaveAtEndOfFrame(Recorder& recorder, const std::vector<size_t>& writes) {
    co_await engine::EndOfFrame{};
    engine::Prefs().SetInt("STARTNUMBERLEVEL", 2);
    engine::Prefs().Save();
    // Written after this routine's own Save, so a count of 0 shows that Save has not reached the
    // backend yet.
    recorder.Write("EndOfFrame writes " + std::to_string(writes.size()));
}

TEST_F(EngineHooks, TheSavesOfAFrameAreOneWriteAfterItsLastPhase) {
    std::vector<size_t> writes;
    // Must be in place before the frame runs, since the saves below go through engine::Prefs() to
    // this store.
    world.SetStore(std::make_unique<engine::Store>(std::make_unique<WriteCounter>(writes)));
    Recorder* saver = MakeRecorded("Saver");
    saver->react = [&](Recorder& r, std::string_view hook) {
        if (hook != "Update") return;
        engine::Prefs().SetInt("LEVEL", 2);
        engine::Prefs().Save();
        engine::Prefs().SetInt("Inventory_GOLD", 50);
        engine::Prefs().Save();
        r.StartRoutine(SaveAtEndOfFrame(r, writes));
    };
    Take();
    RunFrames(1);
    EXPECT_EQ(Take(), (Log{"Saver.Start", "Saver.Update", "Saver.EndOfFrame writes 0"}));
    // One write with three keys: LEVEL and Inventory_GOLD from the two saves in Update, and
    // STARTNUMBERLEVEL from the end-of-frame routine. Saves made as late as that phase still join
    // the same transaction.
    EXPECT_EQ(writes, std::vector<size_t>{3});
}

TEST_F(EngineHooks, TapReachesOnlyTheColliderUnderIt) {
    SceneObject* camera = Make("Camera");
    camera->transform.localPosition = {0.0f, 0.0f, 10.0f};
    camera->AddComponent<engine::Camera>();
    SceneObject* cube = Make("Cube");
    cube->AddComponent<BoxCollider>();
    Record(cube);
    Take();

    // The corner of the screen shows no collider, so the tap returns null and runs no hook.
    EXPECT_EQ(world.DispatchTap({0.0f, 0.0f}), nullptr);
    EXPECT_TRUE(Take().empty());
    // DispatchTap works without a frame: OnTap has run by the time the call returns, and the
    // tapped object is the result.
    EXPECT_EQ(world.DispatchTap(world.screenSize * 0.5f), cube);
    EXPECT_EQ(Take(), (Log{"Cube.OnTap"}));
}

TEST_F(EngineHooks, ObjectsKeptAcrossLoadsTakeTapsAndTheirCameraServesWhenNoSceneHasOne) {
    SceneObject* kept = Make("Kept camera");
    kept->transform.localPosition = {0.0f, 0.0f, 10.0f};
    engine::Camera* keptCamera = kept->AddComponent<engine::Camera>();
    SceneObject* cube = Make("Cube");
    cube->AddComponent<BoxCollider>();
    Record(cube);
    // Moves both objects out of the scene, leaving it without a camera. Taps must still find the
    // cube, through the kept camera.
    world.scenes.DontDestroyOnLoad(*kept);
    world.scenes.DontDestroyOnLoad(*cube);
    Take();

    EXPECT_EQ(world.MainCamera(), keptCamera) << "the only camera there is";
    EXPECT_EQ(world.DispatchTap(world.screenSize * 0.5f), cube);
    EXPECT_EQ(Take(), (Log{"Cube.OnTap"}));

    SceneObject* own = Make("Scene camera");
    own->transform.localPosition = {0.0f, 0.0f, 10.0f};
    engine::Camera* ownCamera = own->AddComponent<engine::Camera>();
    // The kept camera was made first, but a camera in a loaded scene goes before it whatever their
    // age.
    EXPECT_EQ(world.MainCamera(), ownCamera) << "a loaded scene's camera comes first";
}

TEST_F(EngineHooks, UpdatesFollowTheTreesInTheirOrderAsTheyChange) {
    // Each step changes the trees, between frames or from inside an Update; the frame after
    // it shows whom the engine's walk meets, and in which order.
    world.scenes.Register(1, "Level", [this](engine::Scene& scene) {
        scene.CreateObject("Level")->AddComponent<Recorder>(&log);
        // Walks the trees while this scene does not count yet.
        world.MainCamera();
    });
    Recorder* first = MakeRecorded("First");
    Recorder* second = MakeRecorded("Second");
    RunFrames(1);
    Take();
    Ref<Recorder> child;
    Ref<SceneObject> third;
    // Runs once, from First's next Update.
    std::function<void()> duringUpdate;
    // First updates before Second, so a change made from here happens while the walk still has
    // objects ahead of it.
    first->react = [&duringUpdate](Recorder&, std::string_view hook) {
        if (hook != "Update" || !duringUpdate) return;
        // Moved out and cleared before it is called, so it runs once. The explicit null is needed
        // because a moved-from std::function is not guaranteed to be empty.
        std::function<void()> act = std::move(duringUpdate);
        duringUpdate = nullptr;
        act();
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        // Covers the hooks that act runs by itself as well as those of the frame after it. A child
        // made between frames, for example, logs Awake and OnEnable first and its Start when the
        // frame begins.
        Log expected;
    };
    // The trees are carried over from step to step. In the sixth step Second's object gets another
    // recorder during an Update; it starts in the frame after that, and from then on Second.Update
    // appears twice in a row while the object is shown. Moving First under Third puts its line
    // after Third's, and keeping Second across loads puts its two lines behind those of the Level
    // scene.
    const Step steps[] = {
        {"a root made between frames comes last",
         [&] { third = Make("Third"); },
         {"First.Update", "Second.Update"}},
        {"a component added between frames",
         [&] { Record(third.Get()); },
         {"Third.Awake", "Third.OnEnable", "Third.Start", "First.Update", "Second.Update",
          "Third.Update"}},
        {"a child comes right after its parent",
         [&] { child = MakeRecorded("Child", first->Owner()); },
         {"Child.Awake", "Child.OnEnable", "Child.Start", "First.Update", "Child.Update",
          "Second.Update", "Third.Update"}},
        {"a root made during an Update waits for the next frame",
         [&] { duringUpdate = [&] { MakeRecorded("Late"); }; },
         {"First.Update", "Late.Awake", "Late.OnEnable", "Child.Update", "Second.Update",
          "Third.Update"}},
        {"then it starts and comes last",
         [] {},
         {"Late.Start", "First.Update", "Child.Update", "Second.Update", "Third.Update",
          "Late.Update"}},
        {"a component added during an Update waits for the next frame",
         [&] { duringUpdate = [&] { Record(second->Owner()); }; },
         {"First.Update", "Second.Awake", "Second.OnEnable", "Child.Update", "Second.Update",
          "Third.Update", "Late.Update"}},
        {"then it starts after the one before it",
         [] {},
         {"Second.Start", "First.Update", "Child.Update", "Second.Update", "Second.Update",
          "Third.Update", "Late.Update"}},
        {"a component destroyed updates that frame, then goes",
         [&] { world.Destroy(child.Get()); },
         {"First.Update", "Child.Update", "Second.Update", "Second.Update", "Third.Update",
          "Late.Update", "Child.OnDisable", "Child.OnDestroy"}},
        {"a hidden object keeps its place",
         [&] { second->Owner()->SetActive(false); },
         {"Second.OnDisable", "Second.OnDisable", "First.Update", "Third.Update", "Late.Update"}},
        {"and is back there once shown",
         [&] { second->Owner()->SetActive(true); },
         {"Second.OnEnable", "Second.OnEnable", "First.Update", "Second.Update", "Second.Update",
          "Third.Update", "Late.Update"}},
        {"an object moved under another follows it",
         [&] { first->Owner()->SetParent(third.Get()); },
         {"Second.Update", "Second.Update", "Third.Update", "First.Update", "Late.Update"}},
        {"a scene loaded beside comes after the first",
         [&] { world.scenes.LoadSceneAsync(1); },
         {"Level.Awake", "Level.OnEnable", "Level.Start", "Second.Update", "Second.Update",
          "Third.Update", "First.Update", "Late.Update", "Level.Update"}},
        {"what is kept across loads comes after every scene",
         [&] { world.scenes.DontDestroyOnLoad(*second->Owner()); },
         {"Third.Update", "First.Update", "Late.Update", "Level.Update", "Second.Update",
          "Second.Update"}},
        {"an object destroyed during an Update updates that frame, then goes",
         [&] { duringUpdate = [&] { world.Destroy(third.Get()); }; },
         {"Third.Update", "First.Update", "Late.Update", "Level.Update", "Second.Update",
          "Second.Update", "First.OnDisable", "First.OnDestroy", "Third.OnDisable",
          "Third.OnDestroy"}},
        {"a scene unloaded goes before the frame's Updates",
         [&] { world.scenes.UnloadSceneAsync(1); },
         {"Level.OnDisable", "Level.OnDestroy", "Late.Update", "Second.Update", "Second.Update"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        RunFrames(1);
        EXPECT_EQ(Take(), step.expected);
    }
}

TEST_F(EngineHooks, TheMainCameraFollowsTheTreesAsTheyChange) {
    world.scenes.Register(1, "Level", [](engine::Scene& scene) {
        scene.CreateObject("Level camera")->AddComponent<engine::Camera>();
    });
    SceneObject* holder = Make("Holder");
    Ref<SceneObject> shown = Make("Shown");
    // Filled in by the steps as they create the cameras. The expected results are functions, not
    // values, because these pointers are still null when the table is built.
    engine::Camera* own = nullptr;
    engine::Camera* level = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<engine::Camera*()> expected;
    };
    const Step steps[] = {
        {"none yet", [] {}, [] { return nullptr; }},
        {"one added", [&] { own = shown->AddComponent<engine::Camera>(); }, [&] { return own; }},
        {"its object moved under a hidden one",
         [&] {
             // A camera under a hidden parent does not count, even though its own object was never
             // hidden.
             holder->SetActive(false);
             shown->SetParent(holder);
         },
         [] { return nullptr; }},
        {"and back to the roots", [&] { shown->SetParent(nullptr); }, [&] { return own; }},
        {"a scene loaded beside with one: the active scene's first",
         [&] {
             level = world.scenes.LoadSceneNow(1)->RootObjects()[0]->GetComponent<engine::Camera>();
         },
         [&] { return own; }},
        {"the active scene's own camera destroyed",
         [&] {
             // Destroying and unloading take effect during a frame, so these steps run one
             // themselves. The other steps run none, and the answer has to be right immediately
             // after the change.
             world.Destroy(shown.Get());
             RunFrames(1);
         },
         [&] { return level; }},
        {"that scene unloaded",
         [&] {
             world.scenes.UnloadSceneAsync(1);
             RunFrames(1);
         },
         [] { return nullptr; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(world.MainCamera(), step.expected());
    }
}

TEST_F(EngineHooks, AwakeAndOnEnableAtCreationStartOnceBeforeTheFirstUpdate) {
    MakeRecorded("Hero");
    // Both hooks have already run when the recorder is handed back, while Start waits for a frame.
    // Over the next three frames it comes once, ahead of three Updates.
    EXPECT_EQ(Take(), (Log{"Hero.Awake", "Hero.OnEnable"}));
    RunFrames(3);
    EXPECT_EQ(Take(), (Log{"Hero.Start", "Hero.Update", "Hero.Update", "Hero.Update"}));
}

TEST_F(EngineHooks, SceneHooksWaitUntilTheBuilderIsDone) {
    bool quietWhileBuilding = false;
    world.scenes.Register(1, "Level", [&](engine::Scene& scene) {
        Recorder* left = scene.CreateObject("Left")->AddComponent<Recorder>(&log);
        SceneObject* right = scene.CreateObject("Right");
        right->AddComponent<Recorder>(&log);
        // Wired after both exist, as builders do: Awake must already see it.
        left->setting = 7;
        left->react = [right](Recorder& r, std::string_view hook) {
            if (hook == "Awake") r.Write("sees " + right->name + " " + std::to_string(r.setting));
        };
        // Read at the end of the builder, when both recorders exist, to show that nothing was
        // logged while they were being added.
        quietWhileBuilding = log.empty();
    });
    world.scenes.LoadSceneNow(1);
    EXPECT_TRUE(quietWhileBuilding);
    // Left gets Awake and OnEnable before Right gets its Awake: the two hooks run object by
    // object, not as two passes over the scene.
    EXPECT_EQ(Take(), (Log{"Left.Awake", "Left.sees Right 7", "Left.OnEnable", "Right.Awake",
                           "Right.OnEnable"}));
}

TEST_F(EngineHooks, SetActiveAndSetEnabledRunOnDisableAndOnEnable) {
    SceneObject* parent = Make("Parent");
    Recorder* child = MakeRecorded("Child", parent);
    SceneObject* childObject = child->Owner();
    Take();
    struct Step {
        const char* what;
        std::function<void()> act;
        Log expected;
    };
    // A hook runs when the combined state changes: the component enabled, its object active and
    // its parent active. Disabling the child while the parent is hidden changes nothing, and
    // neither does showing the parent again, since the child is still disabled. Enabling it then
    // completes the three and runs OnEnable.
    const Step steps[] = {
        {"hide the parent", [&] { parent->SetActive(false); }, {"Child.OnDisable"}},
        {"hide the parent again", [&] { parent->SetActive(false); }, {}},
        {"disable while hidden", [&] { child->SetEnabled(false); }, {}},
        {"show, still disabled", [&] { parent->SetActive(true); }, {}},
        {"enable", [&] { child->SetEnabled(true); }, {"Child.OnEnable"}},
        {"enable again", [&] { child->SetEnabled(true); }, {}},
        {"disable", [&] { child->SetEnabled(false); }, {"Child.OnDisable"}},
        {"disable again", [&] { child->SetEnabled(false); }, {}},
        {"enable", [&] { child->SetEnabled(true); }, {"Child.OnEnable"}},
        {"hide the object", [&] { childObject->SetActive(false); }, {"Child.OnDisable"}},
        {"hide its parent too", [&] { parent->SetActive(false); }, {}},
        {"show the parent only", [&] { parent->SetActive(true); }, {}},
        {"show the object", [&] { childObject->SetActive(true); }, {"Child.OnEnable"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // No frame has run at this point, so the hooks must have been run by the calls themselves.
        EXPECT_EQ(Take(), step.expected);
    }
    RunFrames(2);
    // Start was held back through the changes above and comes once, in the first frame that finds
    // the child shown and enabled.
    EXPECT_EQ(Take(), (Log{"Child.Start", "Child.Update", "Child.Update"}));
}

TEST_F(EngineHooks, HiddenOrDisabledBehaviourWaitsForItsHooks) {
    SceneObject* sleeper = Make("Sleeper");
    sleeper->SetActive(false);
    Recorder* recorder = Record(sleeper);
    // Held back twice, by its hidden object and by its own switch, so that the steps below can
    // lift the two one at a time.
    recorder->SetEnabled(false);
    RunFrames(1);
    EXPECT_TRUE(Take().empty());

    sleeper->SetActive(true);
    // Awake needs the object to be active but not the component to be enabled. OnEnable, Start and
    // Update need both.
    EXPECT_EQ(Take(), (Log{"Sleeper.Awake"}));
    RunFrames(1);
    EXPECT_TRUE(Take().empty()) << "no Start nor Update while disabled";

    recorder->SetEnabled(true);
    EXPECT_EQ(Take(), (Log{"Sleeper.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Log{"Sleeper.Start", "Sleeper.Update"}));
}

TEST_F(EngineHooks, TemplatesRunNoHooksAndInstantiateCopiesThemWithTheirSettings) {
    // A template belongs to the scene without being listed among its roots, and it counts as
    // inactive, so its recorders stay silent through the frames below.
    SceneObject* coin = stage->CreateTemplate("Coin");
    coin->transform.localPosition = {1.0f, 2.0f, 3.0f};
    coin->AddComponent<BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
    Recorder* coinRecorder = Record(coin);
    coinRecorder->setting = 5;
    coinRecorder->react = [](Recorder& r, std::string_view hook) {
        if (hook == "Awake") r.Write("children " + std::to_string(r.Owner()->ChildCount()));
    };
    Record(coin->CreateChild("Shine"));
    RunFrames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(coin->IsActiveInHierarchy());
    EXPECT_TRUE(stage->RootObjects().empty());

    SceneObject* board = Make("Board");
    // Takes index 0 under the board, so the copy is expected at index 1, behind the children
    // already there.
    Make("Tile", board);
    // Copies the object with its children and components. The copy is active although the template
    // is not, and the template's position, collider size and recorder setting carry over.
    SceneObject* copy = world.Instantiate(*coin, board);
    ASSERT_NE(copy, coin);
    EXPECT_EQ(copy->Parent(), board);
    EXPECT_EQ(copy->GetSiblingIndex(), 1);
    EXPECT_EQ(copy->name, "Coin");
    EXPECT_EQ(copy->transform.localPosition, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    ASSERT_EQ(copy->ChildCount(), 1);
    EXPECT_EQ(copy->GetChild(0)->name, "Shine");
    ASSERT_NE(copy->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->size, glm::vec3(2.0f));
    Recorder* copied = copy->GetComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    // The copy must own a recorder of its own, not share the template's. The "children 1" line
    // below shows that the reaction was copied with it.
    EXPECT_NE(copied, coinRecorder);
    EXPECT_EQ(copied->Owner(), copy);
    EXPECT_EQ(copied->setting, 5);
    // The whole copy is in place before its first hook.
    EXPECT_EQ(Take(), (Log{"Coin.Awake", "Coin.children 1", "Coin.OnEnable", "Shine.Awake",
                           "Shine.OnEnable"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Log{"Coin.Start", "Shine.Start", "Coin.Update", "Shine.Update"}));

    // Without a parent the copy becomes a root of the stage. Its index is 1 because Board is the
    // one root before it; the first copy went under Board and the template is not counted.
    SceneObject* rootCopy = world.Instantiate(*coin, nullptr);
    EXPECT_EQ(rootCopy->GetScene(), stage);
    EXPECT_EQ(rootCopy->GetSiblingIndex(), 1);
}

}  // namespace
