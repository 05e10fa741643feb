/*
 * Checks who owns the static slot of a manager type as managers wake, start and disappear with
 * their scenes. Three small managers differ in how they register: keep the first, let the newest
 * replace it, or wait until Start. Builder functions put one manager on a root object of each
 * scene; the tests load and unload these scenes, run frames and inspect the slot. The slot is a
 * reference that can outlast its target, so which object it holds and whether that object is alive
 * are checked separately.
 */
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/scene.h"
#include "tests/engine/test_world.h"

namespace {

using engine::Ref;
using engine::Scene;
using engine::SceneObject;

/// The main scene's kind: the first one stays.
class KeepMgr : public engine::Cloneable<KeepMgr, numhop::Singleton<KeepMgr>> {
public:
    // Goes up with each frame the manager runs, which shows whether an older manager is still at
    // work.
    int updates = 0;
    // Awake runs inside AddComponent, so the slot is settled by the time that call returns.
    void Awake() override { SingletonAwake(this); }
    void Update() override { ++updates; }
};

/// The game scene's kind: the newest one takes over.
class ReplaceMgr : public engine::Cloneable<ReplaceMgr, numhop::Singleton<ReplaceMgr>> {
public:
    int updates = 0;
    void Awake() override { SingletonAwake(this, true); }
    void Update() override { ++updates; }
};

/// Registers only once it starts.
class LateMgr : public engine::Cloneable<LateMgr, numhop::Singleton<LateMgr>> {
public:
    // Start waits for the next frame, so until then the slot keeps whatever it held.
    void Start() override { SingletonAwake(this, true); }
};

constexpr int MAIN = 1;
constexpr int GAME = 2;
constexpr int NEXT_GAME = 3;

template <class Manager>
void BuildManagers(Scene& scene) {
    scene.CreateObject("Managers")->AddComponent<Manager>();
}

template <class Manager>
Manager* ManagerOf(const Scene* scene) {
    // Needs a scene with at least one root object, the manager's being the first; front() on an
    // empty list is undefined.
    return scene->RootObjects().front()->GetComponent<Manager>();
}

class SingletonManagers : public enginetest::EngineWorld {
protected:
    SingletonManagers() {
        // The slots are static: each test starts with them empty.
        KeepMgr::instance = nullptr;
        ReplaceMgr::instance = nullptr;
        LateMgr::instance = nullptr;
        world.scenes.Register(MAIN, "Main", BuildManagers<KeepMgr>);
        world.scenes.Register(GAME, "Game", BuildManagers<ReplaceMgr>);
    }
};

TEST_F(SingletonManagers, SecondKeepingManagerDestroysItsWholeObjectAtTheEndOfTheFrame) {
    Scene* main = world.scenes.LoadSceneNow(MAIN);
    KeepMgr* first = ManagerOf<KeepMgr>(main);
    SceneObject* second = world.CreateObject("More Managers");
    second->CreateChild("Part");
    // The slot is taken, so this Awake marks the whole object for destruction, its child included.
    second->AddComponent<KeepMgr>();
    Ref<SceneObject> secondRef = second;

    EXPECT_EQ(KeepMgr::instance.Peek(), first);
    EXPECT_TRUE(second->IsPendingDestroy());
    EXPECT_EQ(stage->RootObjects().size(), 1u) << "it goes only at the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(secondRef.IsValid());
    EXPECT_TRUE(stage->RootObjects().empty());
    EXPECT_EQ(KeepMgr::instance.Peek(), first);
    EXPECT_TRUE(KeepMgr::instance.IsValid());
    EXPECT_EQ(first->updates, 1);
}

TEST_F(SingletonManagers, ReplacingManagerTakesTheSlotAndTheOlderOneKeepsRunning) {
    world.scenes.Register(NEXT_GAME, "Next Game", BuildManagers<ReplaceMgr>);
    ReplaceMgr* older = ManagerOf<ReplaceMgr>(world.scenes.LoadSceneNow(GAME));
    EXPECT_EQ(ReplaceMgr::instance.Peek(), older);
    RunFrames(1);

    world.scenes.LoadSceneAsync(NEXT_GAME);
    RunFrames(1);
    ReplaceMgr* newer = ManagerOf<ReplaceMgr>(world.scenes.GetSceneByBuildIndex(NEXT_GAME));
    EXPECT_EQ(ReplaceMgr::instance.Peek(), newer);
    Ref<ReplaceMgr> olderRef = older;
    ASSERT_TRUE(olderRef.IsValid());
    // Two updates: the frame before the load and the frame that carried it out. The newer manager
    // was built early enough in that second frame to be updated in it as well.
    EXPECT_EQ(older->updates, 2);
    EXPECT_EQ(newer->updates, 1);
}

TEST_F(SingletonManagers, SlotRefersToTheUnloadedManagerUntilTheNextOneAwakes) {
    world.scenes.LoadSceneNow(GAME);
    Ref<ReplaceMgr> older = ReplaceMgr::instance;
    bool heldWhileBuilding = false;
    bool validWhileBuilding = true;
    world.scenes.Register(NEXT_GAME, "Next Game", [&](Scene& scene) {
        // Read before BuildManagers wakes the new manager. The slot still equals the old
        // reference, but the old manager is already destroyed, so the slot is held and not valid.
        heldWhileBuilding = ReplaceMgr::instance == older;
        validWhileBuilding = ReplaceMgr::instance.IsValid();
        BuildManagers<ReplaceMgr>(scene);
    });

    ASSERT_TRUE(world.scenes.LoadScene("Next Game"));
    RunFrames(1);
    EXPECT_TRUE(heldWhileBuilding);
    EXPECT_FALSE(validWhileBuilding);
    EXPECT_FALSE(older.IsValid());
    ReplaceMgr* newer = ManagerOf<ReplaceMgr>(world.scenes.GetSceneByBuildIndex(NEXT_GAME));
    EXPECT_EQ(ReplaceMgr::instance.Peek(), newer);
    EXPECT_TRUE(ReplaceMgr::instance.IsValid());
    EXPECT_EQ(newer->updates, 1);
}

TEST_F(SingletonManagers, KeepingSlotOfADestroyedManagerStaysTaken) {
    world.scenes.LoadSceneNow(MAIN);
    Ref<KeepMgr> gone = KeepMgr::instance;
    world.scenes.UnloadSceneAsync(MAIN);
    RunFrames(1);
    // A dead holder still counts as the holder. The next KeepMgr therefore gives way to it, and
    // after the reload no live manager is left in the slot.
    EXPECT_TRUE(KeepMgr::instance.HoldsObject());
    EXPECT_FALSE(KeepMgr::instance.IsValid());

    world.scenes.LoadSceneAsync(MAIN);
    RunFrames(1);
    Scene* again = world.scenes.GetSceneByBuildIndex(MAIN);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->RootObjects().empty()) << "the new manager destroyed its own object";
    EXPECT_TRUE(KeepMgr::instance == gone);
    EXPECT_FALSE(KeepMgr::instance.IsValid());
}

TEST_F(SingletonManagers, RegisteringInStartLeavesTheOldSlotUntilStart) {
    LateMgr* first = world.CreateObject("First")->AddComponent<LateMgr>();
    EXPECT_FALSE(LateMgr::instance.HoldsObject());
    RunFrames(1);
    EXPECT_EQ(LateMgr::instance.Peek(), first);

    LateMgr* second = world.CreateObject("Second")->AddComponent<LateMgr>();
    // The second manager exists but has not started, so the first still holds the slot.
    EXPECT_EQ(LateMgr::instance.Peek(), first);
    RunFrames(1);
    EXPECT_EQ(LateMgr::instance.Peek(), second);
}

}  // namespace
