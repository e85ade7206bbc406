#pragma once

#include "zu/utility/IEnumerator.h"

namespace zu::utility
{

// The three positions every enumerator of this library walks: first,
// current and end. Derived classes turn the current position into an element.
template <class E, class Iterator>
class PositionEnumerator : public IEnumerator<E>
{
public:
    PositionEnumerator(Iterator first, Iterator end) : first_(first), current_(first), end_(end) {}

    bool MoveNext() override
    {
        if (current_ == end_)
        {
            return false;
        }
        ++current_;
        return current_ != end_;
    }

    E Current() override { return current_ == end_ ? nullptr : ElementAt(current_); }

    void Reset() override { current_ = first_; }

protected:
    virtual E ElementAt(Iterator position) const = 0;

private:
    Iterator first_;
    Iterator current_;
    Iterator end_;
};

} // namespace zu::utility
