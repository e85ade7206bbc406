#include "query/NodeKinds.h"

#include "io/DamagedRecording.h"
#include "io/FarOffSampleTimes.h"
#include "io/StreamCache.h"
#include "io/UserHeader.h"
#include "query/WalkLosses.h"

#include <optional>
#include <system_error>

namespace zu::dlvo::query
{
namespace
{

// Walks an iterator range and makes a node of the prototype's kind for the element it stands on. Keeper
// holds what the iterators read from (a sample source) for as long as the enumerator lives.
// ValueOf(iterator) gives the std::any that the prototype turns into a node.
template <class Iterator, class ValueOf>
class ConcreteEnumerator : public NodeEnumerator
{
public:
    ConcreteEnumerator(const INode& prototype, Iterator begin, Iterator end,
                       std::shared_ptr<void> keeper = {})
        : prototype_(prototype), current_(begin), begin_(std::move(begin)), end_(std::move(end)),
          keeper_(std::move(keeper))
    {
    }

    bool MoveNext() override
    {
        if (current_ == end_)
        {
            return false;
        }
        ++current_;
        return current_ != end_;
    }

    NodePtr Current() override
    {
        if (current_ == end_)
        {
            return nullptr;
        }
        return prototype_.CreateNode(ValueOf{}(current_));
    }

    // A directory listing is read once: its copies share one position, so this does not restart it.
    void Reset() override { current_ = begin_; }

private:
    const INode& prototype_;
    Iterator current_;
    Iterator begin_;
    Iterator end_;
    std::shared_ptr<void> keeper_;
};

// Stands on one value until the first MoveNext.
template <class Value>
class FakeEnumerator : public NodeEnumerator
{
public:
    FakeEnumerator(const INode& prototype, Value value) : prototype_(prototype), value_(std::move(value)) {}

    bool MoveNext() override
    {
        done_ = true;
        return false;
    }

    NodePtr Current() override { return done_ ? nullptr : prototype_.CreateNode(std::any(value_)); }

    // The one value is handed out once.
    void Reset() override {}

private:
    const INode& prototype_;
    Value value_;
    bool done_ = false;
};

struct DirectoryEntryOf
{
    std::any operator()(const std::filesystem::directory_iterator& position) const { return *position; }
};

using DirectoryEnumerator = ConcreteEnumerator<std::filesystem::directory_iterator, DirectoryEntryOf>;

// The samples of one recording file in file order. The nodes outlive the walk in a query's result, so
// each keeps the file's source alive. No sample is lost without a word: a walk that stops short of the
// file's end says so once, since the samples after a damaged one are never seen; a sample whose user
// header cannot be decoded has no known time, so the walk leaves it out whichever range is asked, and goes
// on with the next one; and a sample the query rejects between two it keeps is reported as out of place
// (see WalkLosses). The records of one file come in file order.
class RecordingFileSamples : public NodeEnumerator
{
public:
    RecordingFileSamples(const INode& prototype, std::shared_ptr<io::StreamSampleSource> source)
        : prototype_(prototype), source_(std::move(source)), current_(source_->begin()), end_(source_->end()),
          losses_(*source_), times_(source_->GetName())
    {
    }

    bool MoveNext() override
    {
        PassUndecodableHeaders();
        if (current_ == end_)
        {
            return false;
        }
        NoteVerdict();
        Step();
        PassUndecodableHeaders();
        return current_ != end_;
    }

    NodePtr Current() override
    {
        PassUndecodableHeaders();
        if (current_ == end_)
        {
            NoteEnd();
            return nullptr;
        }
        NodePtr node = prototype_.CreateNode(std::any(current_.MakeHandle()));
        handedOut_ = std::dynamic_pointer_cast<SampleHandleNode>(node);
        if (handedOut_ != nullptr)
        {
            handedOut_->KeepSource(source_);
        }
        return node;
    }

    void Reset() override
    {
        current_ = source_->begin();
        last_.reset();
        count_ = 0;
        endNoted_ = false;
        currentChecked_ = false;
        keptAny_ = false;
        handedOut_.reset();
        losses_.Clear();
        times_.Reset();
    }

private:
    io::SamplePlace CurrentPlace() const { return {current_.GetKey()->GetPosition(), count_ + 1}; }

    void Step()
    {
        last_ = io::WalkedSample{current_.GetKey()->GetPosition(), current_.GetPayloadSize()};
        ++count_;
        ++current_;
        currentChecked_ = false;
        handedOut_.reset();
    }

    // Each sample's header is judged once, however often the walk is asked where it stands.
    void PassUndecodableHeaders()
    {
        while (!currentChecked_ && current_ != end_)
        {
            if (const auto header = UserHeader::DecodeWhole(current_.GetUserData()))
            {
                times_.Note(CurrentPlace(), *header);
                currentChecked_ = true;
                return;
            }
            losses_.AddUndecodable(CurrentPlace());
            Step();
        }
    }

    // What the query made of the sample handed out last, once it moves on.
    void NoteVerdict()
    {
        const std::optional<bool> verdict = handedOut_ ? handedOut_->GetVerdict() : std::nullopt;
        if (!verdict)
        {
            return;
        }
        if (*verdict)
        {
            losses_.ReportBeforeKept();
            keptAny_ = true;
        }
        else if (keptAny_)
        {
            losses_.AddRejected(CurrentPlace());
        }
    }

    void NoteEnd()
    {
        if (endNoted_)
        {
            return;
        }
        endNoted_ = true;
        losses_.ReportAtEnd();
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
    bool currentChecked_ = false;
    bool keptAny_ = false;
    std::shared_ptr<SampleHandleNode> handedOut_;
    WalkLosses losses_;
    io::FarOffSampleTimes times_;
};

} // namespace

NodeEnumeratorPtr DirectoryNode::DoGetChildren(const INode& prototype) const
{
    try
    {
        const auto& path = value_.path();
        std::error_code error;
        if (path.empty() || !std::filesystem::is_directory(path, error) || error)
        {
            return nullptr;
        }
        std::filesystem::directory_iterator listing(path);
        return std::make_shared<DirectoryEnumerator>(prototype, listing,
                                                     std::filesystem::directory_iterator());
    }
    catch (const std::filesystem::filesystem_error&)
    {
        return nullptr;
    }
}

NodeEnumeratorPtr HerdFileNode::DoGetChildren(const INode& prototype) const
{
    auto source = io::GetInputStream(value_.path().string());
    if (source == nullptr)
    {
        return nullptr;
    }
    return std::make_shared<RecordingFileSamples>(prototype, std::move(source));
}

NodeEnumeratorPtr TakeFileNode::DoGetChildren(const INode& prototype) const
{
    const auto& path = value_.path();
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
    {
        return nullptr;
    }
    if (error)
    {
        throw std::filesystem::filesystem_error("directory_entry::status", path, error);
    }
    if (status.type() != std::filesystem::file_type::regular)
    {
        return nullptr;
    }
    return std::make_shared<FakeEnumerator<TakeHandle>>(prototype, TakeHandle(path.string()));
}

} // namespace zu::dlvo::query
