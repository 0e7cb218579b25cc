// The scene's frame calls the update hooks a component fills in, every frame and in creation
// order, and passes over the ones it leaves empty once they have run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace simmer {
namespace {

using test::JournalComponent;

// Fills in LateUpdate alone.
class LateOnly final : public Component {
public:
    explicit LateOnly(std::vector<std::string>& journal) : _journal(journal) {}

protected:
    void LateUpdate(float) override { _journal.push_back("late.LateUpdate"); }

private:
    std::vector<std::string>& _journal;
};

std::vector<std::string> RunUpdates(Scene& scene, std::vector<std::string>& journal) {
    journal.clear();
    scene.FixedUpdate(0.02f);
    scene.Update(0.02f);
    scene.LateUpdate(0.02f);
    return journal;
}

TEST(SceneUpdateTest, FilledInHooksRunEveryFrameInCreationOrderAndEmptyOnesAreLeftOut) {
    std::vector<std::string> journal;  // outlives the scene, whose end the components note
    Scene scene("Test");
    scene.CreateGameObject("A")->AddComponent<JournalComponent>(journal, "a");
    scene.CreateGameObject("Late")->AddComponent<LateOnly>(journal);
    GameObject* c = scene.CreateGameObject("C");
    c->AddComponent<JournalComponent>(journal, "c");
    RunUpdates(scene, journal);  // starts
    const std::vector<std::string> steady{"a.FixedUpdate", "c.FixedUpdate",   "a.Update",    "c.Update",
                                          "a.LateUpdate",  "late.LateUpdate", "c.LateUpdate"};
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(RunUpdates(scene, journal), steady) << "frame " << frame;
    }
    // One made later joins after the others; one destroyed is called no more.
    scene.CreateGameObject("D")->AddComponent<JournalComponent>(journal, "d");
    scene.Destroy(c);
    RunUpdates(scene, journal);
    EXPECT_EQ(RunUpdates(scene, journal),
              (std::vector<std::string>{"a.FixedUpdate", "d.FixedUpdate", "a.Update", "d.Update", "a.LateUpdate",
                                        "late.LateUpdate", "d.LateUpdate"}));
}

}  // namespace
}  // namespace simmer
