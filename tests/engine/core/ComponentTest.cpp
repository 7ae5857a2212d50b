#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Asks for a delayed call that writes through one of its own members, so a
// call reaching it after its destruction would touch freed memory.
class Waiter : public engine::Component {
public:
    explicit Waiter(std::vector<std::string>& journal) : journal_(journal) {}
    void WaitAndNote(float seconds, std::string name) {
        name_ = std::move(name);
        After(seconds, [this] { journal_.push_back(name_); });
    }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

TEST(ComponentTest, AfterRunsForALiveComponentAndNeverForADestroyedOne) {
    engine::Engine engine({});
    std::vector<std::string> journal;
    engine::SceneObject& kept = engine.world.Create("kept");
    engine::SceneObject& gone = engine.world.Create("gone");
    kept.Add<Waiter>(journal).WaitAndNote(0.5f, "kept");
    gone.Add<Waiter>(journal).WaitAndNote(0.5f, "gone");

    engine.Frame(1.0f / 60.0f);
    engine.world.Destroy(gone); // removed at the end of the next frame, well before the call is due
    for (int frame = 0; frame < 60; ++frame) {
        engine.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(journal, std::vector<std::string>{"kept"});
}

} // namespace
