/*
 * Drives the scene manager through loading, unloading, activating and keeping, and checks each
 * step against the object lists and the shared hook log. The fixture only registers two builders;
 * their objects exist once a test loads the scene. LoadSceneNow finishes within the call, while
 * LoadSceneAsync, LoadScene and UnloadSceneAsync leave work that the next RunFrames carries out.
 * Take empties the log, so where a test calls it decides which hooks its next expectation sees.
 */
#include "engine/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "tests/engine/test_world.h"

namespace {

using engine::AsyncOperation;
using engine::Ref;
using engine::Scene;
using engine::SceneObject;
using enginetest::Log;
using enginetest::Recorder;

// Build indices share one number space with STAGE, which is 0, and with the scenes that tests
// register at 3 (EXTRA + 1), so a new constant here must avoid those.
constexpr int GAME = 1;
constexpr int EXTRA = 2;

/// Two more scenes beside the stage, each a recorded root with a recorded child.
class EngineScenes : public enginetest::EngineWorld {
protected:
    EngineScenes() {
        for (auto [index, name] : {std::pair{GAME, "Game"}, std::pair{EXTRA, "Extra"}}) {
            // The builder runs after this loop has ended, so it captures its own copy of the
            // prefix by value.
            std::string prefix = name;
            world.scenes.Register(index, name, [this, prefix](Scene& scene) {
                SceneObject* root = scene.CreateObject(prefix + "Root");
                root->AddComponent<Recorder>(&log);
                root->CreateChild(prefix + "Child")->AddComponent<Recorder>(&log);
            });
        }
    }
};

// Keeps the order it is given, so comparing the result checks order as well as membership.
std::vector<std::string> NamesOf(const std::vector<SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const SceneObject* object : objects) names.push_back(object->name);
    return names;
}

// The one walk over what exists: loaded scenes in load order, the kept objects last, and
// nothing of a scene whose builder still runs.
TEST_F(EngineScenes, RootsAreThoseOfTheLoadedScenesInOrderThenTheKeptOnes) {
    using Kept = engine::SceneManager::Kept;
    using Names = std::vector<std::string>;
    // The stage is already loaded by the base fixture. EXTRA is loaded before GAME although its
    // index is higher, which tells load order from index order, and "Kept" is made in the stage,
    // so it would come second if it had not moved out.
    Make("StageRoot");
    world.scenes.LoadSceneNow(EXTRA);
    world.scenes.DontDestroyOnLoad(*Make("Kept"));
    world.scenes.LoadSceneNow(GAME);
    EXPECT_EQ(NamesOf(world.scenes.Roots(Kept::Include)),
              (Names{"StageRoot", "ExtraRoot", "GameRoot", "Kept"}));
    EXPECT_EQ(NamesOf(world.scenes.Roots(Kept::Exclude)),
              (Names{"StageRoot", "ExtraRoot", "GameRoot"}));

    // The unload is carried out by the frame below; without it ExtraRoot would still be in the
    // lists that follow.
    world.scenes.UnloadSceneAsync(EXTRA);
    RunFrames(1);
    Names seenWhileBuilding;
    // The captures by reference hold because LoadSceneNow runs the builder before it returns. The
    // builder asks for the roots after making its object, so an unfinished scene that was listed
    // would show up here.
    world.scenes.Register(3, "Building", [&](Scene& scene) {
        scene.CreateObject("Half built");
        seenWhileBuilding = NamesOf(world.scenes.Roots(Kept::Include));
    });
    world.scenes.LoadSceneNow(3);
    EXPECT_EQ(seenWhileBuilding, (Names{"StageRoot", "GameRoot", "Kept"}));
    EXPECT_EQ(NamesOf(world.scenes.Roots(Kept::Include)),
              (Names{"StageRoot", "GameRoot", "Half built", "Kept"}));
}

TEST_F(EngineScenes, LoadSceneAsyncIsDoneOnTheFrameAfterItWasAsked) {
    std::shared_ptr<AsyncOperation> operation;
    Recorder* loader = MakeRecorded("Loader");
    loader->react = [&](Recorder&, std::string_view hook) {
        // The request comes from inside a running frame. The check on the operation keeps the
        // loader's Update in the second frame from asking for another load.
        if (hook == "Update" && !operation) operation = world.scenes.LoadSceneAsync(GAME);
    };
    RunFrames(1);
    ASSERT_NE(operation, nullptr);
    EXPECT_FALSE(operation->isDone);
    EXPECT_TRUE(world.scenes.HasPendingWork());
    EXPECT_EQ(world.scenes.SceneCount(), 1);
    EXPECT_EQ(world.scenes.GetSceneByBuildIndex(GAME), nullptr);
    // Drops the loader's hooks from the first frame, so the log compared at the end holds the
    // second frame alone.
    Take();

    RunFrames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(operation->progress, 1.0f);
    EXPECT_FALSE(world.scenes.HasPendingWork());
    ASSERT_EQ(world.scenes.SceneCount(), 2);
    EXPECT_EQ(world.scenes.GetSceneAt(1)->Name(), "Game");
    EXPECT_EQ(world.scenes.GetActiveScene(), stage) << "a scene loaded beside does not take over";
    // The scene is built ahead of the frame's Start and Update passes, so its objects get all
    // their first hooks in one frame. Awake and OnEnable come as a pair for each object, parent
    // first, then both Starts. Loader updates first because the stage was loaded first.
    EXPECT_EQ(Take(), (Log{"GameRoot.Awake", "GameRoot.OnEnable", "GameChild.Awake",
                           "GameChild.OnEnable", "GameRoot.Start", "GameChild.Start",
                           "Loader.Update", "GameRoot.Update", "GameChild.Update"}));
}

// Covers three ways of not being loaded: registered but never loaded, an index nobody registered,
// and loaded once but already unloaded.
TEST_F(EngineScenes, UnloadSceneAsyncOfASceneNotLoadedIsNull) {
    EXPECT_EQ(world.scenes.UnloadSceneAsync(GAME), nullptr);
    EXPECT_EQ(world.scenes.UnloadSceneAsync(99), nullptr);
    world.scenes.LoadSceneNow(GAME);
    // This call is also what asks for the unload, so removing the assertion would leave the scene
    // loaded for the check after the frame.
    ASSERT_NE(world.scenes.UnloadSceneAsync(GAME), nullptr);
    RunFrames(1);
    EXPECT_EQ(world.scenes.UnloadSceneAsync(GAME), nullptr);
    EXPECT_FALSE(world.scenes.HasPendingWork());
}

TEST_F(EngineScenes, UnloadRunsOnDestroyOfItsObjectsChildrenFirst) {
    Scene* game = world.scenes.LoadSceneNow(GAME);
    // A Ref can still be asked whether its object lives after the scene has destroyed it; a raw
    // pointer could not.
    Ref<SceneObject> root = game->RootObjects().front().get();
    // Lets the scene go through its first frame, then the start-up hooks are thrown away so that
    // only the unload is compared.
    RunFrames(1);
    Take();

    std::shared_ptr<AsyncOperation> operation = world.scenes.UnloadSceneAsync(GAME);
    // Asking changes nothing yet: the scene still counts and no hook has run until the next frame.
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(world.scenes.SceneCount(), 2);
    EXPECT_TRUE(Take().empty());
    RunFrames(1);
    EXPECT_TRUE(operation->isDone);
    // The child's OnDisable and OnDestroy both finish before the parent's begin, so a parent is
    // still there while its children shut down.
    EXPECT_EQ(Take(), (Log{"GameChild.OnDisable", "GameChild.OnDestroy", "GameRoot.OnDisable",
                           "GameRoot.OnDestroy"}));
    EXPECT_FALSE(root.IsValid());
    ASSERT_EQ(world.scenes.SceneCount(), 1);
    EXPECT_EQ(world.scenes.GetSceneAt(0), stage);
}

TEST_F(EngineScenes, SetActiveSceneTakesTheNewObjects) {
    Scene* game = world.scenes.LoadSceneNow(GAME);
    // Loading a scene beside the stage leaves the stage active, so an object made without a parent
    // still lands there.
    EXPECT_EQ(world.CreateObject("Before")->GetScene(), stage);
    ASSERT_TRUE(world.scenes.SetActiveScene(game));
    EXPECT_EQ(world.scenes.GetActiveScene(), game);
    SceneObject* made = world.CreateObject("After");
    EXPECT_EQ(made->GetScene(), game);
    EXPECT_EQ(game->RootObjects().back().get(), made);
    // GameRoot holds index 0, so the new root is appended as 1.
    EXPECT_EQ(made->GetSiblingIndex(), 1);
    // A null scene is refused and the active scene stays as it was.
    EXPECT_FALSE(world.scenes.SetActiveScene(nullptr));
    EXPECT_EQ(world.scenes.GetActiveScene(), game);

    world.scenes.UnloadSceneAsync(GAME);
    RunFrames(1);
    EXPECT_EQ(world.scenes.GetActiveScene(), stage)
        << "the active scene falls back to a loaded one";
    EXPECT_EQ(world.CreateObject("Later")->GetScene(), stage);
}

TEST_F(EngineScenes, LoadSceneByNameReplacesEveryLoadedScene) {
    world.scenes.LoadSceneNow(GAME);
    RunFrames(1);
    Take();
    // An unknown name is refused at once and queues nothing, so the loaded scenes stay.
    EXPECT_FALSE(world.scenes.LoadScene("Nowhere"));
    EXPECT_FALSE(world.scenes.HasPendingWork());

    ASSERT_TRUE(world.scenes.LoadScene("Extra"));
    EXPECT_EQ(world.scenes.SceneCount(), 2) << "nothing changes before the next frame";
    EXPECT_TRUE(Take().empty());
    RunFrames(1);
    ASSERT_EQ(world.scenes.SceneCount(), 1);
    Scene* extra = world.scenes.GetSceneAt(0);
    EXPECT_EQ(extra->Name(), "Extra");
    EXPECT_EQ(extra->BuildIndex(), EXTRA);
    EXPECT_EQ(world.scenes.GetActiveScene(), extra);
    EXPECT_EQ(world.scenes.GetSceneByBuildIndex(STAGE), nullptr);
    EXPECT_EQ(world.CreateObject("New")->GetScene(), extra);
    // The old scene is torn down completely before the new one wakes, and the new one also starts
    // and updates in that same frame. The stage and "New" add no lines because neither has a
    // Recorder.
    EXPECT_EQ(Take(), (Log{"GameChild.OnDisable", "GameChild.OnDestroy", "GameRoot.OnDisable",
                           "GameRoot.OnDestroy", "ExtraRoot.Awake", "ExtraRoot.OnEnable",
                           "ExtraChild.Awake", "ExtraChild.OnEnable", "ExtraRoot.Start",
                           "ExtraChild.Start", "ExtraRoot.Update", "ExtraChild.Update"}));
}

}  // namespace

namespace {

// An object's activity is kept between changes; each step changes one thing it depends on,
// and the object was asked just before, so an answer kept too long shows.
TEST_F(EngineScenes, ActivityFollowsEveryChangeOfWhatItDependsOn) {
    SceneObject* box = Make("Box");
    SceneObject* card = Make("Card", box);
    SceneObject* shelf = Make("Shelf");
    // Stays null until the builder runs inside its step of the table.
    SceneObject* unbuilt = nullptr;
    bool activeWhileBuilt = true;
    world.scenes.Register(EXTRA + 1, "Later", [&](Scene& scene) {
        unbuilt = scene.CreateObject("Unbuilt");
        // Asking during the build also gives a kept answer the chance to form; the later step
        // expects true, so a stale false would fail there.
        activeWhileBuilt = unbuilt->IsActiveInHierarchy();
    });
    struct Step {
        const char* what;
        std::function<void()> change;
        // A pointer to the variable rather than to the object, because one of the objects does not
        // exist yet when the table is made.
        SceneObject** object;
        bool active;
    };
    // The steps build on each other, so their order matters. Hiding the shelf leaves the card
    // active, since the card is still under the box; the next step moves it under the shelf, which
    // is still hidden, and only then does it turn inactive.
    const Step steps[] = {
        {"in a loaded scene", [] {}, &card, true},
        {"its parent hidden", [&] { box->SetActive(false); }, &card, false},
        {"its parent shown", [&] { box->SetActive(true); }, &card, true},
        {"itself hidden", [&] { card->SetActive(false); }, &card, false},
        {"itself shown", [&] { card->SetActive(true); }, &card, true},
        {"the new parent hidden", [&] { shelf->SetActive(false); }, &card, true},
        {"moved under it", [&] { card->SetParent(shelf); }, &card, false},
        {"moved to the roots", [&] { card->SetParent(nullptr); }, &card, true},
        {"moved under a template", [&] { card->SetParent(stage->CreateTemplate("T")); }, &card,
         false},
        {"its scene loaded", [&] { world.scenes.LoadSceneNow(EXTRA + 1); }, &unbuilt, true},
        {"kept across loads", [&] { world.scenes.DontDestroyOnLoad(*box); }, &box, true},
    };
    for (const Step& step : steps) {
        // Makes the object work out and keep its answer before the change. The null check covers
        // the object whose scene is loaded by its own step.
        if (*step.object) (void)(*step.object)->IsActiveInHierarchy();
        step.change();
        EXPECT_EQ((*step.object)->IsActiveInHierarchy(), step.active) << step.what;
    }
    EXPECT_FALSE(activeWhileBuilt) << "nothing is active while its scene is being built";
}

}  // namespace
