#pragma once

#include "engine/core/World.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// Assets and object templates by path ("Prefabs/Throwables/TOMATO",
// "Prefabs/Materials/Sphere/GREEN", "Sounds/coin"). Content registers them at
// start-up; the game only loads them by path.
class Resources {
public:
    explicit Resources(World& world) : world_(world) {}

    // A template is a builder; the first load builds a template object that
    // can be read (its components' fields) and copied with World::Spawn.
    void RegisterTemplate(const std::string& path, ObjectBuilder builder);
    // The template object, or null (and one log line) for an unknown path.
    SceneObject* LoadTemplate(const std::string& path);
    bool HasTemplate(const std::string& path) const { return builders_.count(path) != 0; }

    // Shared assets of any type (materials, sprites, sound clips, curves).
    template <class T> void Register(const std::string& path, std::shared_ptr<T> asset) {
        assets_.insert_or_assign(path, Entry{std::type_index(typeid(T)), std::move(asset)});
    }
    // The asset, or null (and one log line) when the path is unknown or holds another type.
    template <class T> std::shared_ptr<T> Load(const std::string& path) {
        auto it = assets_.find(path);
        if (it == assets_.end() || it->second.type != std::type_index(typeid(T))) {
            ReportMissing(path);
            return nullptr;
        }
        return std::static_pointer_cast<T>(it->second.asset);
    }
    // Every asset of type T directly or indirectly under a folder, in path
    // order; assets of other types there are skipped without a word.
    template <class T> std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) const {
        const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
        std::vector<std::shared_ptr<T>> out;
        for (auto it = assets_.lower_bound(prefix); it != assets_.end() && it->first.starts_with(prefix);
             ++it) {
            if (it->second.type == std::type_index(typeid(T))) {
                out.push_back(std::static_pointer_cast<T>(it->second.asset));
            }
        }
        return out;
    }
    // Paths of every asset and template directly or indirectly under a folder ("Sounds").
    std::vector<std::string> List(const std::string& folder) const;
    // Paths of the registered templates under a folder, in path order.
    std::vector<std::string> TemplatePaths(const std::string& folder) const;

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> asset;
    };
    void ReportMissing(const std::string& path);

    World& world_;
    std::map<std::string, ObjectBuilder> builders_;
    std::map<std::string, SceneObject*> templates_;
    std::map<std::string, Entry> assets_;
};

} // namespace engine
