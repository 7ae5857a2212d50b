/*
 * Keeps template builders and the objects built from them in separate maps under the same path, so
 * a template is built on its first load and later loads return that same object.
 */
#include "engine/resources/Resources.h"

#include "engine/core/Log.h"

namespace engine {

// Replaces an earlier builder for the path, but a template already built from it stays in use.
void Resources::RegisterTemplate(const std::string& path, ObjectBuilder builder) {
    builders_[path] = std::move(builder);
}

SceneObject* Resources::LoadTemplate(const std::string& path) {
    if (auto it = templates_.find(path); it != templates_.end()) {
        return it->second;
    }
    auto builder = builders_.find(path);
    if (builder == builders_.end()) {
        ReportMissing(path);
        return nullptr;
    }
    // "Prefabs/Throwables/TOMATO" gives "TOMATO"; without a slash, npos + 1 wraps to 0 and the
    // whole path is the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    SceneObject& object = world_.CreateTemplate(name, builder->second);
    templates_[path] = &object;
    return &object;
}

std::vector<std::string> Resources::List(const std::string& folder) const {
    // The closing slash keeps "Sounds" from matching "SoundsOld/coin"; an empty folder matches
    // every path.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> out;
    for (const auto& [path, entry] : assets_) {
        if (path.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(path);
        }
    }
    // Templates follow the assets, so the whole list is not sorted, and a path registered as both
    // appears twice.
    for (const auto& [path, builder] : builders_) {
        if (path.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(path);
        }
    }
    return out;
}

std::vector<std::string> Resources::TemplatePaths(const std::string& folder) const {
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::vector<std::string> out;
    for (const auto& [path, builder] : builders_) {
        if (path.compare(0, prefix.size(), prefix) == 0) {
            out.push_back(path);
        }
    }
    return out;
}

void Resources::ReportMissing(const std::string& path) {
    Log::Write("resources: nothing loadable at \"" + path + "\"");
}

} // namespace engine
