#include "io/StreamCache.h"

#include <fstream>
#include <map>
#include <mutex>

namespace zu::io
{

namespace
{

// A cached source and the pointer shared by those reading it now, whose release frees its read-ahead.
struct CachedSource
{
    std::shared_ptr<StreamSampleSource> source;
    std::weak_ptr<StreamSampleSource> readers;
};

struct StreamCache
{
    std::mutex mutex;
    std::map<std::string, CachedSource> sources;
};

// The source reads blocks ahead itself, straight into its own buffers: a stream buffer would only copy
// the bytes once more.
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

// The pointer for the readers: it keeps the source alive (past RemoveInputStream too) and, released by
// the last of them, frees what the source read ahead.
std::shared_ptr<StreamSampleSource> ShareWithReaders(CachedSource& cached)
{
    if (auto readers = cached.readers.lock())
    {
        return readers;
    }
    std::shared_ptr<StreamSampleSource> readers(
        cached.source.get(), [owner = cached.source](StreamSampleSource*) { owner->DropReadAhead(); });
    cached.readers = readers;
    return readers;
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
        found = cache.sources.emplace(path, CachedSource{std::move(source), {}}).first;
    }
    return ShareWithReaders(found->second);
}

void RemoveInputStream(const std::string& path)
{
    StreamCache& cache = GetCache();
    const std::lock_guard lock(cache.mutex);
    cache.sources.erase(path);
}

} // namespace zu::io
