#include "query/HerdFileNode.h"

#include "io/StreamCache.h"
#include "query/NodeEnumerators.h"
#include "query/SampleHandleNode.h"

namespace zu::dlvo::query
{
namespace
{

struct SampleOf
{
    std::any operator()(const io::StreamSampleSource::Iterator& position) const
    {
        return position.MakeHandle();
    }
};

using SampleEnumerator = ConcreteEnumerator<io::StreamSampleSource::Iterator, SampleOf>;

// The nodes outlive the walk in a query's result, so each keeps the file's source alive.
class KeepingSampleEnumerator : public NodeEnumerator
{
public:
    KeepingSampleEnumerator(const INode& prototype, std::shared_ptr<io::StreamSampleSource> source)
        : prototype_(prototype), source_(std::move(source)),
          samples_(prototype_, source_->begin(), source_->end())
    {
    }

    bool MoveNext() override { return samples_.MoveNext(); }

    NodePtr Current() override
    {
        NodePtr node = samples_.Current();
        if (auto* sample = dynamic_cast<SampleHandleNode*>(node.get()))
        {
            sample->KeepSource(source_);
        }
        return node;
    }

    void Reset() override { samples_.Reset(); }

private:
    const INode& prototype_;
    std::shared_ptr<io::StreamSampleSource> source_;
    SampleEnumerator samples_;
};

} // namespace

NodeEnumeratorPtr HerdFileNode::DoGetChildren(const INode& prototype) const
{
    auto source = io::GetInputStream(value_.path().string());
    if (source == nullptr)
    {
        return nullptr;
    }
    return std::make_shared<KeepingSampleEnumerator>(prototype, std::move(source));
}

} // namespace zu::dlvo::query
