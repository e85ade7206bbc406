#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "take/Context.h"
#include "take/Take.h"
#include "utility/ConcreteEnumerator.h"
#include "zu/take/IContextCollection.h"
#include "zu/take/ITakeCollection.h"
#include "zu/utility/IEnumerator.h"
#include "zu/utility/SharedImplementation.h"
#include "zu/utility/TypeInfo.h"

// The collections handed across the library boundary: takes and export contexts, held by value.
namespace zu::dlvo::take
{

// The list behind both collection classes: Interface is the collection interface, Element the
// concrete element class held by value, IElement its interface.
template <class Interface, class IElement, class Element>
class ValueCollection : public utility::SharedImplementation<Interface>
{
public:
    using Elements = std::vector<Element>;

    const utility::TypeInfo& GetTypeInfo() const override { return utility::TypeInfoOf<Interface>(); }

    uint32_t GetCount() const override { return static_cast<uint32_t>(elements_.size()); }

    const Element* GetAt(uint32_t index) const override
    {
        return index < elements_.size() ? &elements_[index] : nullptr;
    }

    Element* GetAt(uint32_t index) override { return index < elements_.size() ? &elements_[index] : nullptr; }

    // Lets std::bad_cast reach the caller for a foreign or null element.
    void Add(const IElement* element) override
    {
        const auto* own = dynamic_cast<const Element*>(element);
        if (own == nullptr)
        {
            throw std::bad_cast();
        }
        elements_.push_back(*own);
    }

    void RemoveAt(uint32_t index) override
    {
        if (index < elements_.size())
        {
            elements_.erase(elements_.begin() + index);
        }
    }

    const Elements& GetElements() const { return elements_; }

    // A new enumerator over the elements, standing on the first; valid until the collection changes.
    // The caller destroys it.
    utility::IEnumerator<IElement*>* CreateEnumerator()
    {
        return new utility::ConcreteEnumerator<IElement, Elements>(elements_);
    }

    utility::IEnumerator<const IElement*>* CreateEnumerator() const
    {
        return new utility::ConcreteEnumerator<const IElement, const Elements>(elements_);
    }

protected:
    ValueCollection() = default;
    explicit ValueCollection(const Elements& elements) : elements_(elements) {}
    explicit ValueCollection(Elements&& elements) : elements_(std::move(elements)) {}
    ValueCollection(const ValueCollection&) = default;
    ValueCollection(ValueCollection&&) = default;
    ValueCollection& operator=(const ValueCollection&) = default;
    ValueCollection& operator=(ValueCollection&&) = default;

    // Same count and equal elements, position by position.
    bool SameElements(const ValueCollection& other) const
    {
        if (elements_.size() != other.elements_.size())
        {
            return false;
        }
        for (std::size_t i = 0; i < elements_.size(); ++i)
        {
            if (!elements_[i].Equals(&other.elements_[i]))
            {
                return false;
            }
        }
        return true;
    }

    Elements elements_;
};

// The ordered takes handed across the library boundary, held by value.
class TakeCollection : public ValueCollection<ITakeCollection, ITake, Take>
{
public:
    TakeCollection() = default;
    explicit TakeCollection(const std::vector<Take>& elements);
    explicit TakeCollection(std::vector<Take>&& elements);
    TakeCollection(const TakeCollection&) = default;
    TakeCollection(TakeCollection&&) = default;
    TakeCollection& operator=(const TakeCollection&) = default;
    TakeCollection& operator=(TakeCollection&&) = default;

    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    friend bool operator==(const TakeCollection& left, const TakeCollection& right)
    {
        return left.SameElements(right);
    }
};

// The ordered export contexts handed across the library boundary, held by value.
class ContextCollection : public ValueCollection<IContextCollection, IContext, Context>
{
public:
    ContextCollection() = default;
    explicit ContextCollection(const std::vector<Context>& elements);
    explicit ContextCollection(std::vector<Context>&& elements);
    ContextCollection(const ContextCollection&) = default;
    ContextCollection(ContextCollection&&) = default;
    ContextCollection& operator=(const ContextCollection&) = default;
    ContextCollection& operator=(ContextCollection&&) = default;

    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    friend bool operator==(const ContextCollection& left, const ContextCollection& right)
    {
        return left.SameElements(right);
    }
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::TakeCollection, "zu::dlvo::take::TakeCollection");
ZU_DEFINE_TYPE_NAME(zu::dlvo::take::ContextCollection, "zu::dlvo::take::ContextCollection");
