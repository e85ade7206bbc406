#include "query/HerdFileNode.h"

#include "io/DamagedRecording.h"
#include "io/StreamCache.h"
#include "query/SampleHandleNode.h"

#include <optional>

namespace zu::dlvo::query
{
namespace
{

// The samples of one recording file in file order. The nodes outlive the walk in a query's result, so
// each keeps the file's source alive. A walk that stops short of the file's end says so once: the
// samples after a damaged one are never seen, and the export must not pass that over in silence.
class RecordingFileSamples : public NodeEnumerator
{
public:
    RecordingFileSamples(const INode& prototype, std::shared_ptr<io::StreamSampleSource> source)
        : prototype_(prototype), source_(std::move(source)), current_(source_->begin()), end_(source_->end())
    {
    }

    bool MoveNext() override
    {
        if (current_ == end_)
        {
            return false;
        }
        last_ = io::WalkedSample{current_.GetKey()->GetPosition(), current_.GetPayloadSize()};
        ++count_;
        ++current_;
        return current_ != end_;
    }

    NodePtr Current() override
    {
        if (current_ == end_)
        {
            NoteEnd();
            return nullptr;
        }
        NodePtr node = prototype_.CreateNode(std::any(current_.MakeHandle()));
        if (auto* sample = dynamic_cast<SampleHandleNode*>(node.get()))
        {
            sample->KeepSource(source_);
        }
        return node;
    }

    void Reset() override
    {
        current_ = source_->begin();
        last_.reset();
        count_ = 0;
        endNoted_ = false;
    }

private:
    void NoteEnd()
    {
        if (endNoted_)
        {
            return;
        }
        endNoted_ = true;
        if (const auto tail = io::FindDamagedTail(last_, count_, source_->GetDataLength()))
        {
            io::ReportDamagedTail(source_->GetName(), *tail);
        }
    }

    const INode& prototype_;
    std::shared_ptr<io::StreamSampleSource> source_;
    io::StreamSampleSource::Iterator current_;
    io::StreamSampleSource::Iterator end_;
    std::optional<io::WalkedSample> last_;
    uint64_t count_ = 0;
    bool endNoted_ = false;
};

} // namespace

NodeEnumeratorPtr HerdFileNode::DoGetChildren(const INode& prototype) const
{
    auto source = io::GetInputStream(value_.path().string());
    if (source == nullptr)
    {
        return nullptr;
    }
    return std::make_shared<RecordingFileSamples>(prototype, std::move(source));
}

} // namespace zu::dlvo::query
