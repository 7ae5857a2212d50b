#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Dance.h"
#include "game/data/EnvironmentType.h"
#include "game/data/Frutty.h"
#include "game/data/Skin.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class SceneObject;
} // namespace engine

namespace game {

// The catalogue of everything the player can own or see change, and which of
// it the player owns. One per program run: the first main scene's copy keeps
// its object alive across loads; every later copy destroys its own object as
// soon as it is created, so the maps and run-wide flags last from level to level.
class GameResources : public engine::Component {
public:
    // The live catalogue; empty before the first main scene and after the engine is gone.
    static engine::Ref<GameResources> instance;

    // Run-wide flags, never stored.
    bool lastBattleDifficult = false;
    bool firstBoot = true; // until the screen hub faded in its start-up cover once
    // Owned items: a key present means owned.
    ThrowableMap throwableMap;
    SkinMap skinMap;
    DanceMap danceMap;
    bool snowQuest = false; // look of the next quest roads
    std::vector<EnvironmentType> environmentList{
        EnvironmentType::VIOLET_BLUE, EnvironmentType::ORANGE_VIOLET, EnvironmentType::BLUE_RED,
        EnvironmentType::WHITE_BLACK, EnvironmentType::GREEN,
    };
    std::vector<std::string> praiseRewardTextList = DefaultPraiseRewardTexts();
    std::vector<std::string> praiseWinTextList = DefaultPraiseWinTexts();
    // All items in shop order.
    std::vector<Frutty> throwableList = DefaultThrowables();
    std::vector<Skin> skinList = DefaultSkins();
    std::vector<Dance> danceList = DefaultDances();

    // Reads the stored maps; unreadable or absent text logs one line and
    // falls back to the fresh-install ownership. Nothing is written back.
    void LoadFrutties();
    void LoadSkins();
    // Put every item that is unlocked on a fresh install into its map
    // (replacing an entry of the same type); other entries stay.
    void BuildThrowableMap();
    void BuildSkinMap();
    void BuildDanceMap();
    // Writes both maps to the store. Callers save after they change
    // ownership; the catalogue never saves by itself.
    void Save();

    // The catalogue's items of a category, in shop order.
    std::vector<Frutty> GetThrowablesByCategory(Frutty::Category category) const;
    std::vector<Skin> GetSkinsByCategory(Skin::Category category) const;
    // The catalogue record of `type`, which must be in the catalogue.
    Frutty GetFruttyByType(Frutty::Type type) const;
    // The first frutty of the category, in shop order, that the player does
    // not own; UNDEFINED when all are owned.
    Frutty::Type GetFirstLockedTypeByCategory(Frutty::Category category) const;
    // Some CLASSIC, GIANTS or SPEEDY frutty is still to be won.
    bool IsPrizeAvailable() const;
    // The next praise line; both rotations persist across runs.
    std::string GetPraiseRewardText();
    std::string GetPraiseWinText();

    // Resources by path prefix and member name. Templates are owned by the
    // engine's resources and live as long as they do; null (and a log line
    // from the resources) when nothing is registered at the path.
    static engine::SceneObject* GetThrowableByType(Frutty::Type type);
    static std::shared_ptr<engine::Material> GetSkinMaterialByType(Skin::Type type);
    // A picture widget template for the skin shop cell.
    static engine::SceneObject* GetSkinImageByType(Skin::Type type);
    // Its main colour is the camera background and fog colour.
    static std::shared_ptr<engine::Material> GetBackgroundMaterialByType(EnvironmentType type);
    static std::shared_ptr<engine::Material> GetSphereMaterialByType(EnvironmentType type);
    static std::shared_ptr<engine::Material> GetCylinderTopMaterialByType(EnvironmentType type);
    static std::shared_ptr<engine::Material> GetCylinderBottomMaterialByType(EnvironmentType type);
    // A quest road piece template by road name.
    static engine::SceneObject* GetRoad(const std::string& name);

    static std::vector<std::string> DefaultPraiseRewardTexts();
    static std::vector<std::string> DefaultPraiseWinTexts();
    static std::vector<Frutty> DefaultThrowables();
    static std::vector<Skin> DefaultSkins();
    static std::vector<Dance> DefaultDances();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    bool IsLive() const { return instance.Get() == this; }
};

} // namespace game
