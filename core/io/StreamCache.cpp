#include "io/StreamCache.h"

#include <fstream>
#include <map>
#include <mutex>

namespace zu::io
{

namespace
{

struct StreamCache
{
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<StreamSampleSource>> sources;
};

StreamCache& GetCache()
{
    static StreamCache cache;
    return cache;
}

} // namespace

std::shared_ptr<StreamSampleSource> GetInputStream(const std::string& path)
{
    StreamCache& cache = GetCache();
    const std::lock_guard lock(cache.mutex);
    auto found = cache.sources.find(path);
    if (found == cache.sources.end())
    {
        auto stream = std::make_unique<std::ifstream>(path, std::ios_base::in | std::ios_base::binary);
        auto source = std::make_shared<StreamSampleSource>(std::move(stream));
        found = cache.sources.emplace(path, std::move(source)).first;
    }
    return found->second;
}

void RemoveInputStream(const std::string& path)
{
    StreamCache& cache = GetCache();
    const std::lock_guard lock(cache.mutex);
    cache.sources.erase(path);
}

} // namespace zu::io
