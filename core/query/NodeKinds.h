#pragma once

#include "io/SampleHandle.h"
#include "query/Query.h"
#include "query/TakeHandle.h"

#include <algorithm>
#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The node kinds standing at the levels of the recordings folder: folders, recording files and their
// samples, take files and their take handles.
namespace zu::dlvo::query
{

// A node holding a value of type T.
template <class T>
class TypedNode : public INode
{
public:
    TypedNode() = default;
    explicit TypedNode(T value) : value_(std::move(value)) {}

    const T& GetValue() const { return value_; }

protected:
    T value_{};
};

// The node kind N with value type T, evaluating the predicates typed on P. N itself only finds its
// children.
template <class N, class T, class P>
class ConcreteNode : public TypedNode<T>
{
public:
    using TypedNode<T>::TypedNode;

    // std::bad_any_cast for a value of another type.
    NodePtr CreateNode(std::any value) const override
    {
        return std::make_shared<N>(std::any_cast<T>(std::move(value)));
    }

protected:
    bool DoEvaluate(const PredicatePtr& predicate) const override
    {
        return EvaluateOn(this->value_, predicate);
    }

    // The predicate on the given value, which need not be the node's own.
    static bool EvaluateOn(const P& value, const PredicatePtr& predicate)
    {
        const auto* typed = dynamic_cast<const ITypedPredicate<P>*>(predicate.get());
        return typed != nullptr && typed->Evaluate(value);
    }

    bool DoSupportsPredicate(const PredicatePtr& predicate) const override
    {
        return dynamic_cast<const ITypedPredicate<P>*>(predicate.get()) != nullptr;
    }
};

// A folder (or a stray file) of the recordings folder; its children are the entries of the folder.
class DirectoryNode
    : public ConcreteNode<DirectoryNode, std::filesystem::directory_entry, std::filesystem::directory_entry>
{
public:
    using ConcreteNode::ConcreteNode;

protected:
    // Null when the path is no folder or cannot be listed; a failure while listing later on throws.
    NodeEnumeratorPtr DoGetChildren(const INode& prototype) const override;
};

// A recording file; its children are its samples in file order.
class HerdFileNode
    : public ConcreteNode<HerdFileNode, std::filesystem::directory_entry, std::filesystem::directory_entry>
{
public:
    using ConcreteNode::ConcreteNode;

protected:
    // Reads through the process-wide source of the file; a file that cannot be read has no samples.
    NodeEnumeratorPtr DoGetChildren(const INode& prototype) const override;
};

// One recorded sample of a recording file; it has no children. Its predicates read the sample through a
// passing copy of the handle, once for all of a level's predicates, so the handles a query's result keeps
// hold no header: a long take's result would otherwise keep 1 KB per sample for the whole export.
class SampleHandleNode : public ConcreteNode<SampleHandleNode, io::SampleHandle, io::SampleHandle>
{
public:
    using ConcreteNode::ConcreteNode;

    // Keeps the sample's source alive as long as the node, since the handle only points at it.
    void KeepSource(std::shared_ptr<io::SampleSource> source) { source_ = std::move(source); }

    // Whether the predicates of its level accepted the sample, once a query has asked them; the walk of its
    // recording file learns from it which samples a query kept.
    std::optional<bool> GetVerdict() const { return verdict_; }

protected:
    NodeEnumeratorPtr DoGetChildren(const INode&) const override { return nullptr; }
    bool DoEvaluate(const PredicatePtr& predicate) const override
    {
        return EvaluateOn(io::SampleHandle(value_), predicate);
    }
    bool DoMatchesAll(const std::vector<PredicatePtr>& predicates) const override
    {
        const io::SampleHandle passing(value_);
        verdict_ = std::all_of(predicates.begin(), predicates.end(),
                               [&passing](const PredicatePtr& predicate)
                               { return predicate != nullptr && EvaluateOn(passing, predicate); });
        return *verdict_;
    }

private:
    std::shared_ptr<io::SampleSource> source_;
    mutable std::optional<bool> verdict_;
};

// A take file; its one child is the take handle of the file.
class TakeFileNode
    : public ConcreteNode<TakeFileNode, std::filesystem::directory_entry, std::filesystem::directory_entry>
{
public:
    using ConcreteNode::ConcreteNode;

protected:
    // Null for a missing path or one that is no regular file; std::filesystem::filesystem_error when the
    // file's status cannot be read for another reason.
    NodeEnumeratorPtr DoGetChildren(const INode& prototype) const override;
};

// The take handle of one take file; it has no children.
class TakeDataNode : public ConcreteNode<TakeDataNode, TakeHandle, ITakeHandle>
{
public:
    using ConcreteNode::ConcreteNode;

    // The handle, whose cache consumers fill through GetTake.
    TakeHandle& GetHandle() { return value_; }

protected:
    NodeEnumeratorPtr DoGetChildren(const INode&) const override { return nullptr; }
};

} // namespace zu::dlvo::query
