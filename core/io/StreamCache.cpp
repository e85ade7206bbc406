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

// Samples are read whole at known positions, and every read goes straight into its own buffer: a
// stream buffer would only copy the bytes once more, and fill itself past a header with bytes the next
// read, at another position, throws away.
std::unique_ptr<std::ifstream> OpenUnbuffered(const std::string& path)
{
    auto stream = std::make_unique<std::ifstream>();
    stream->rdbuf()->pubsetbuf(nullptr, 0);
    stream->open(path, std::ios_base::in | std::ios_base::binary);
    return stream;
}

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
        auto stream = OpenUnbuffered(path);
        auto source = std::make_shared<StreamSampleSource>(std::move(stream), path);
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
