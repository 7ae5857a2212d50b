#include "engine/core/World.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "tests/support/AssertTrap.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Component;
using engine::SceneObject;
using engine::World;

// Writes every hook it receives into a shared journal as "name:Hook".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    std::string designerValue = "unset";
    std::string seenAtCreate;

protected:
    void OnCreate() override {
        // Keeps what the field held at creation time, so a test can tell whether a builder's
        // assignment came before or after OnCreate.
        seenAtCreate = designerValue;
        Note("Create");
    }
    void OnEnable() override { Note("Enable"); }
    void OnDisable() override { Note("Disable"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override { Note("Update"); }
    void OnAfterUpdate() override { Note("AfterUpdate"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    void Note(const char* hook) { journal_.push_back(name_ + ":" + hook); }
    std::vector<std::string>& journal_;
    std::string name_;
};

// Runs the phases of one frame that concern objects.
void Frame(World& world) {
    // Starts come first so that a component is started before its first update. The flush comes
    // last so that an object destroyed during the frame stays valid until the other phases are
    // over.
    world.RunStarts();
    world.RunUpdates();
    world.RunAfterUpdates();
    world.FlushDestroyed();
}

using Journal = std::vector<std::string>;

TEST(WorldTest, HooksFollowTheLifecycleAndDestroyIsDeferred) {
    World world;
    Journal journal;
    SceneObject& object = world.Create("a");
    // Held as a Ref because it can be tested after the component is gone, where a plain pointer
    // would dangle.
    engine::Ref<Recorder> recorder = &object.Add<Recorder>(journal, "a");
    EXPECT_EQ(journal, (Journal{"a:Create", "a:Enable"}));

    Frame(world);
    Frame(world);
    EXPECT_EQ(journal, (Journal{"a:Create", "a:Enable", "a:Start", "a:Update", "a:AfterUpdate", "a:Update",
                                "a:AfterUpdate"}));

    journal.clear();
    world.Destroy(object);
    EXPECT_TRUE(recorder) << "a destroyed object lives until the end of the frame";
    EXPECT_EQ(world.FindFirst<Recorder>(), nullptr) << "but lookups no longer see it";
    world.FlushDestroyed();
    EXPECT_FALSE(recorder);
    EXPECT_EQ(journal, (Journal{"a:Disable", "a:Destroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(WorldTest, ActivationPropagatesToChildrenAndDefersStart) {
    World world;
    Journal journal;
    SceneObject& parent = world.Create("parent");
    SceneObject& child = world.Create("child", &parent.GetTransform());
    child.Add<Recorder>(journal, "child");
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // A child's own flag is untouched by its parent; only its state within the hierarchy changes.
    EXPECT_TRUE(child.ActiveSelf());
    Frame(world);
    EXPECT_EQ(journal, (Journal{"child:Create", "child:Enable", "child:Disable"}))
        << "no Start or Update while inactive";

    journal.clear();
    parent.SetActive(true);
    Frame(world);
    // Start appears only now, because the frame spent inactive passed it over without using it up.
    EXPECT_EQ(journal, (Journal{"child:Enable", "child:Start", "child:Update", "child:AfterUpdate"}));

    journal.clear();
    child.Get<Recorder>()->SetEnabled(false);
    Frame(world);
    EXPECT_EQ(journal, (Journal{"child:Disable"}));

    // Re-parenting under an inactive parent deactivates.
    journal.clear();
    child.Get<Recorder>()->SetEnabled(true);
    SceneObject& sleeper = world.Create("sleeper");
    sleeper.SetActive(false);
    child.GetTransform().SetParent(&sleeper.GetTransform());
    // Both hooks arrive without a frame: Enable from SetEnabled while the object is still active,
    // then Disable from the move under the sleeper.
    EXPECT_EQ(journal, (Journal{"child:Enable", "child:Disable"}));
}

TEST(WorldTest, BuildBatchLetsBuildersSetFieldsBeforeCreate) {
    World world;
    Journal journal;
    // Holds back Create and Enable until EndBuild. Without the batch, Add would run OnCreate at
    // once and it would see "unset".
    world.BeginBuild();
    SceneObject& object = world.Create("built");
    Recorder& recorder = object.Add<Recorder>(journal, "built");
    recorder.designerValue = "set by the builder";
    EXPECT_TRUE(journal.empty());
    world.EndBuild();
    EXPECT_EQ(recorder.seenAtCreate, "set by the builder");
    EXPECT_EQ(journal, (Journal{"built:Create", "built:Enable"}));
}

// Spawns a child object on its first update and destroys itself on its second.
class Spawner : public Component {
public:
    // Has to be set between Add and the first frame, since OnUpdate dereferences it.
    Journal* journal = nullptr;
    int updates = 0;

protected:
    void OnUpdate() override {
        ++updates;
        if (updates == 1) {
            GetWorld().Create("spawned").Add<Recorder>(*journal, "spawned");
        } else if (updates == 2) {
            GetWorld().Destroy(Object());
        }
    }
};

TEST(WorldTest, ObjectsCreatedInAHookJoinTheNextFrame) {
    World world;
    Journal journal;
    Spawner& spawner = world.Create("spawner").Add<Spawner>();
    spawner.journal = &journal;
    Frame(world);
    // The object appeared during the update phase, after this frame's starts, so it has its
    // creation hooks but no Start, and it is left out of the AfterUpdate phase that follows.
    EXPECT_EQ(journal, (Journal{"spawned:Create", "spawned:Enable"}));
    Frame(world);
    EXPECT_EQ(journal, (Journal{"spawned:Create", "spawned:Enable", "spawned:Start", "spawned:Update",
                                "spawned:AfterUpdate"}));
    // The spawner destroyed itself in its second update and the flush at the end of that frame
    // removed it. The spawned object was created without a parent, so it stays.
    EXPECT_EQ(world.FindByName("spawner"), nullptr);
    EXPECT_NE(world.FindByName("spawned"), nullptr);
}

// A component with no per-frame hook of its own.
class Inert : public Component {};

TEST(WorldTest, ObjectsWithoutHooksAreSkippedUntilAComponentWithHooksJoins) {
    World world;
    Journal journal;
    SceneObject& object = world.Create("a");
    object.Add<Inert>();
    Frame(world);
    Frame(world);
    EXPECT_TRUE(journal.empty());

    // Found hook-less over two frames; a newcomer must still get its hooks,
    // as must a hook-less object's disabled component once enabled.
    object.Add<Recorder>(journal, "late");
    Recorder& sleeper = world.Create("b").Add<Recorder>(journal, "sleeper");
    sleeper.SetEnabled(false);
    Frame(world);
    // Create and Enable ran inside Add, before SetEnabled could switch the sleeper off; being
    // disabled, it then gets no Start or updates.
    EXPECT_EQ(journal, (Journal{"late:Create", "late:Enable", "sleeper:Create", "sleeper:Enable",
                                "sleeper:Disable", "late:Start", "late:Update", "late:AfterUpdate"}));
    journal.clear();
    sleeper.SetEnabled(true);
    Frame(world);
    // Each phase covers both objects before the next begins, so both updates come before either
    // AfterUpdate. The late component was started a frame earlier and is not started again.
    EXPECT_EQ(journal, (Journal{"sleeper:Enable", "sleeper:Start", "late:Update", "sleeper:Update",
                                "late:AfterUpdate", "sleeper:AfterUpdate"}));
}

// Runs an action from its first update, then disables itself.
class Toggler : public Component {
public:
    std::function<void()> action;

protected:
    void OnUpdate() override {
        action();
        SetEnabled(false);
    }
};

TEST(WorldTest, AHookThatEnablesAndDisablesOthersKeepsThePassInOrder) {
    World world;
    Journal journal;
    Recorder& before = world.Create("a").Add<Recorder>(journal, "a");
    Toggler& toggler = world.Create("t").Add<Toggler>();
    Recorder& ahead = world.Create("b").Add<Recorder>(journal, "b");
    world.Create("c").Add<Recorder>(journal, "c");
    Recorder& sleeper = world.Create("d").Add<Recorder>(journal, "d");
    toggler.SetEnabled(false);
    Frame(world);
    sleeper.SetEnabled(false);
    journal.clear();

    toggler.action = [&] {
        before.SetEnabled(false);
        before.SetEnabled(true);  // behind the pass: waits for the next one
        ahead.SetEnabled(false);  // ahead: not visited
        sleeper.SetEnabled(true); // ahead: visited in this pass
    };
    toggler.SetEnabled(true);
    world.RunStarts();
    world.RunUpdates();
    EXPECT_EQ(journal, (Journal{"a:Update", "a:Disable", "a:Enable", "b:Disable", "d:Enable", "c:Update",
                                "d:Update"}));
    journal.clear();
    world.RunUpdates();
    EXPECT_EQ(journal, (Journal{"a:Update", "c:Update", "d:Update"}));
}

TEST(WorldTest, LookupsFindActiveObjectsByTypeTagAndHierarchy) {
    World world;
    Journal journal;
    SceneObject& root = world.Create("root");
    SceneObject& a = world.Create("a", &root.GetTransform());
    SceneObject& b = world.Create("b", &a.GetTransform());
    b.SetTag("Player");
    Recorder& deep = b.Add<Recorder>(journal, "deep");
    // The component sits two levels down, so the search goes deeper than direct children.
    EXPECT_EQ(root.GetInChildren<Recorder>(), &deep);
    // The upward search begins with the object itself; from the object above, on the next line, it
    // finds nothing because it doesn't look down.
    EXPECT_EQ(b.GetInParent<Recorder>(), &deep);
    EXPECT_EQ(a.GetInParent<Recorder>(), nullptr);
    EXPECT_EQ(world.FindByTag("Player"), &b);
    EXPECT_EQ(root.GetTransform().Find("a"), &a.GetTransform());

    a.SetActive(false);
    // The component's own object is still active; its inactive parent is enough to hide it from
    // lookups that don't ask for inactive objects.
    EXPECT_EQ(world.FindFirst<Recorder>(), nullptr);
    EXPECT_EQ(root.GetInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root.GetInChildren<Recorder>(true), &deep);
    EXPECT_EQ(world.FindAll<Recorder>(true).size(), 1u);
    EXPECT_EQ(world.FindByTag("Player"), nullptr);
}

TEST(WorldTest, TemplatesAreReadOnlyAndSpawnRunsTheBuilderAgain) {
    World world;
    engine::Resources resources(world);
    Journal journal;
    int builds = 0;
    resources.RegisterTemplate("Prefabs/Thing", [&](SceneObject& root) {
        ++builds;
        root.Add<Recorder>(journal, "thing").designerValue = "from template";
        world.Create("part", &root.GetTransform());
    });
    SceneObject* templ = resources.LoadTemplate("Prefabs/Thing");
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(resources.LoadTemplate("Prefabs/Thing"), templ) << "a template is built once";
    // The name is the last part of the template's path.
    EXPECT_EQ(templ->Name(), "Thing");
    EXPECT_EQ(templ->Get<Recorder>()->designerValue, "from template");
    EXPECT_TRUE(journal.empty()) << "templates get no hooks";
    EXPECT_EQ(world.FindFirst<Recorder>(), nullptr);

    // The quaternion takes w first, so this is the identity rotation.
    SceneObject& copy = world.Spawn(*templ, nullptr, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    // One build for the template and one for this spawn; the second LoadTemplate added none.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(journal, (Journal{"thing:Create", "thing:Enable"}));
    // The builder sets this field after Add returns, yet OnCreate saw it, so Spawn holds the hooks
    // back until the builder is done.
    EXPECT_EQ(copy.Get<Recorder>()->seenAtCreate, "from template");
    EXPECT_EQ(copy.GetTransform().GetPosition(), glm::vec3(1, 2, 3));
    EXPECT_NE(copy.GetTransform().Find("part"), nullptr);
    EXPECT_EQ(world.FindFirst<Recorder>(), copy.Get<Recorder>());
}

TEST(WorldTest, SceneLoadsReplaceSceneObjectsAndKeepTheKeptOnes) {
    World world;
    engine::SceneManager scenes(world);
    Journal journal;
    int builds = 0;
    scenes.Register("Main", {.build = [&](World& w) {
                        ++builds;
                        w.Create("level").Add<Recorder>(journal, "level");
                    }});
    std::vector<std::string> loaded;
    int subscription = scenes.SubscribeLoaded([&](const std::string& name) {
        // Recording the object count shows when subscribers run: after the old scene is gone and
        // the new one is built.
        loaded.push_back(name + " with " + std::to_string(world.ObjectCount()) + " objects");
    });

    scenes.LoadNow("Main");
    SceneObject& keeper = world.Create("keeper");
    keeper.Add<Recorder>(journal, "keeper");
    world.KeepAcrossLoads(keeper);
    engine::Ref<SceneObject> firstLevel = world.FindByName("level");

    journal.clear();
    scenes.Load("Main");
    EXPECT_TRUE(firstLevel) << "a plain load switches at the end of the frame";
    scenes.EndOfFrame();
    EXPECT_FALSE(firstLevel);
    EXPECT_TRUE(world.FindByName("keeper"));
    // The old level is torn down completely before the new one is built. The keeper has no entries
    // at all, so a load doesn't disable and enable it again.
    EXPECT_EQ(journal, (Journal{"level:Disable", "level:Destroy", "level:Create", "level:Enable"}));
    // The first load counts only the level; the second counts the keeper and the new level.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Main with 1 objects", "Main with 2 objects"}));

    scenes.UnsubscribeLoaded(subscription);
    scenes.LoadNow("Main");
    EXPECT_EQ(loaded.size(), 2u);
    // Two LoadNow calls and one Load, each building the scene anew.
    EXPECT_EQ(builds, 3);
}

TEST(WorldTest, AsyncLoadReportsProgressUpToNinetyPercentThenSwitches) {
    World world;
    engine::SceneManager scenes(world);
    int prepared = 0;
    scenes.Register("Big", {.build = [](World& w) { w.Create("big"); },
                            .prepare = {[&] { ++prepared; }, [&] { ++prepared; }, [&] { ++prepared; }}});
    auto load = scenes.LoadAsync("Big");
    std::vector<float> progress;
    while (!load->isDone) {
        // Each call runs one of the three steps and adds a third of 0.9, giving 0.3, 0.6 and 0.9;
        // the fourth call makes the switch and reports 1.0.
        scenes.EndOfFrame();
        progress.push_back(load->progress);
    }
    EXPECT_EQ(prepared, 3);
    // Stops the test on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[3], 1.0f);
    EXPECT_EQ(scenes.ActiveScene(), "Big");
    EXPECT_NE(world.FindByName("big"), nullptr);
}

TEST(WorldTest, PreparingAheadRunsEachStepOnceAndLeavesTheSwitchToTheLoad) {
    World world;
    engine::SceneManager scenes(world);
    std::vector<int> ran;
    std::vector<std::function<void()>> steps;
    for (int i = 0; i < 5; ++i) {
        steps.push_back([&ran, i] { ran.push_back(i); });
    }
    scenes.Register("Big", {.build = [](World& w) { w.Create("big"); }, .prepare = steps});
    scenes.Prepare("Big");
    scenes.EndOfFrame();
    EXPECT_TRUE(ran.empty()) << "the frame that asks is drawn without the steps";
    scenes.EndOfFrame();
    // The numbers below rest on three steps per frame, so changing the constant breaks the build
    // here instead of failing in a less obvious place.
    static_assert(engine::SceneManager::PREPARE_AHEAD_STEPS == 3);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(world.FindByName("big"), nullptr) << "preparing never switches";

    auto load = scenes.LoadAsync("Big");
    // Three of five steps are done, so progress starts at 0.9 * 3 / 5 = 0.54 and not at zero.
    EXPECT_FLOAT_EQ(load->progress, 0.9f * 3 / 5) << "the load starts from what is prepared";
    int frames = 0;
    while (!load->isDone) {
        scenes.EndOfFrame();
        ++frames;
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    // The load takes steps 3 and 4 one per frame, not three at a time as preparing ahead does.
    EXPECT_EQ(frames, 3) << "two steps left, then the switch";
    EXPECT_NE(world.FindByName("big"), nullptr);
}

TEST(WorldTest, DestroyingAComponentLeavesItsObject) {
    World world;
    Journal journal;
    SceneObject& object = world.Create("a");
    engine::Ref<Recorder> recorder = &object.Add<Recorder>(journal, "a");
    world.Destroy(*recorder);
    // Lookups lose the component at once, although it is only removed by the flush.
    EXPECT_EQ(object.Get<Recorder>(), nullptr);
    world.FlushDestroyed();
    EXPECT_FALSE(recorder);
    // Turns a failed engine assertion into an exception, so that dereferencing the emptied Ref can
    // be checked without ending the test run.
    testing_support::AssertTrap trap;
    EXPECT_THROW(*recorder, testing_support::AssertTrap::Failed);
    EXPECT_TRUE(object.Components().empty());
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(WorldTest, AsideStepsRunOnceOffTheMainThreadAndBeforeTheBuild) {
    World world;
    engine::SceneManager scenes(world);
    // The steps write from another thread while the build callback reads the same vector, so both
    // sides take this lock.
    std::mutex guard;
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    std::vector<std::function<void()>> aside;
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the loop variable is gone by the time a step
        // runs; the lock and the vectors are shared by reference.
        aside.push_back([&, i] {
            std::lock_guard lock(guard);
            ran.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    size_t ranBeforeBuild = 0;
    scenes.Register("Big", {.build =
                                [&](World& w) {
                                    std::lock_guard lock(guard);
                                    // Sampled inside the build, as a count taken after the load
                                    // couldn't show that the steps had finished before it.
                                    ranBeforeBuild = ran.size();
                                    w.Create("big");
                                },
                            .prepareAside = aside});
    // Uses the same three functions and so adds to the same vectors, which lets the last count
    // show that steps are tracked per scene and not per function.
    scenes.Register("Small", {.build = [](World& w) { w.Create("small"); }, .prepareAside = aside});

    // Asked ahead, then loaded: the steps run once, in order, and are done when the scene is built.
    scenes.Prepare("Big");
    auto load = scenes.LoadAsync("Big");
    while (!load->isDone) {
        scenes.EndOfFrame();
    }
    EXPECT_EQ(ranBeforeBuild, 3u);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (std::thread::id id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
    scenes.LoadNow("Big");
    EXPECT_EQ(ran.size(), 3u) << "once per scene, not once per load";

    // A plain switch that was never prepared runs them first too.
    scenes.LoadNow("Small");
    scenes.FinishAside();
    // Three runs for "Big" and three for "Small"; the repeated load of "Big" added none.
    EXPECT_EQ(ran.size(), 6u);
    EXPECT_NE(world.FindByName("small"), nullptr);
}

} // namespace
