#include "engine/app/AppServices.h"

#include "engine/core/Log.h"

namespace engine {

bool AppServices::OpenUrl(const std::string& url) {
    if (!opener_) {
        Log::Write("app: no link opener on this platform; not opening " + url);
        return false;
    }
    return opener_(url);
}

} // namespace engine
