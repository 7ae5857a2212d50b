#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

// The full-screen fade between levels, on an object of its own created by
// Var::ChangeScene. Covers the screen, loads `fadeScene`, survives that load
// and fades out over the new scene, then destroys its object.
class Fader : public engine::Component {
public:
    // Makes Var::ChangeScene fade through FadeTo; called once at boot.
    static void Install();
    // Creates the "Fader" object that covers the screen in `col`, loads `scene`
    // and fades out over it at `damp` per second.
    static void FadeTo(const std::string& scene, glm::vec4 col, float damp);

    bool start = false;     // nothing is drawn or changed until set
    float fadeDamp = 3.25f; // speed factor, per second
    std::string fadeScene;  // loaded once the screen is covered
    float alpha = 0.0f;     // current opacity of the cover
    glm::vec4 fadeColor{0.05f, 0.05f, 0.05f, 1.0f};
    bool isFadeIn = false; // the new scene has loaded; fading out over it

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnGui(engine::Gui& gui) override;

private:
    void OnLevelFinishedLoading(const std::string& scene);

    int loadedSubscription_ = 0;
    bool loadRequested_ = false;
};

} // namespace game
