/*
 * Implements Packets_t as a std::map from key to packet pointer behind an abstract interface. Its
 * iterators each own a heap record holding the map position and the map's end. Packets_t_impl
 * forwards every container call to the map and builds iterators through MakeIterator. Copying an
 * iterator copies its record, so each iterator frees only its own record. The class-level new and
 * delete are disabled, so CreatePackets allocates with the global new. DestroyPackets releases the
 * packets, runs the destructor and frees the memory with the global operator delete.
 */
#include "io/packets/Packets_t.h"

#include <map>
#include <new>

namespace
{

using PacketMap = std::map<uint32_t, ZuDataStreamBase*>;

} // namespace

// The map's end is kept beside the position, so that stepping or reading at the end stays defined.
struct Packets_t::iterator::Impl
{
    PacketMap::iterator position;
    PacketMap::iterator end;
    // The pair last built by operator*, kept here so a reference can be returned; writing through
    // that reference never changes the map, and the next dereference overwrites it.
    value_type current;
};

// Mirror of iterator::Impl over const map iterators.
struct Packets_t::const_iterator::Impl
{
    PacketMap::const_iterator position;
    PacketMap::const_iterator end;
    value_type current;
};

namespace
{

class Packets_t_impl final : public Packets_t
{
public:
    // Null entries are skipped, such as those that operator[] leaves for an absent key.
    void ReleaseAll() override
    {
        for (auto& [key, packet] : packets_)
        {
            if (packet != nullptr)
            {
                packet->Release();
            }
        }
        packets_.clear();
    }

    iterator begin() override { return MakeIterator(packets_.begin()); }
    const_iterator begin() const override { return MakeIterator(packets_.cbegin()); }
    iterator end() override { return MakeIterator(packets_.end()); }
    const_iterator end() const override { return MakeIterator(packets_.cend()); }
    // The reference points into the map node, so assigning through it stores the packet pointer
    // under the key.
    ZuDataStreamBase*& operator[](uint32_t key) override { return packets_[key]; }
    bool empty() const override { return packets_.empty(); }
    size_t size() const override { return packets_.size(); }
    size_t max_size() const override { return packets_.max_size(); }
    void clear() override { packets_.clear(); }

    // An iterator without a record, or one at the end, erases nothing.
    void erase(iterator position) override
    {
        if (position.get() != nullptr && position.get()->position != packets_.end())
        {
            packets_.erase(position.get()->position);
        }
    }

    size_t erase(uint32_t key) override { return packets_.erase(key); }
    iterator find(uint32_t key) override { return MakeIterator(packets_.find(key)); }
    const_iterator find(uint32_t key) const override { return MakeIterator(packets_.find(key)); }

private:
    // Each call allocates a fresh record that the returned iterator owns. The end captured here
    // stays valid, because std::map insertions and erasures leave end() in place.
    iterator MakeIterator(PacketMap::iterator position)
    {
        return iterator(new iterator::Impl{position, packets_.end(), {}});
    }

    const_iterator MakeIterator(PacketMap::const_iterator position) const
    {
        return const_iterator(new const_iterator::Impl{position, packets_.cend(), {}});
    }

    PacketMap packets_;
};

} // namespace

// Containers come from the global heap: the class's own allocation is closed.
Packets_t* Packets_t::CreatePackets()
{
    // A plain new would reach the class's operator new, which throws, so the global form is
    // required.
    return ::new Packets_t_impl();
}

void Packets_t::DestroyPackets(Packets_t*& packets)
{
    if (packets == nullptr)
    {
        return;
    }
    // The order matters: packets are released first, then the destructor runs explicitly, then the
    // global delete frees the memory. A delete expression would use the class's operator delete,
    // which frees nothing.
    packets->ReleaseAll();
    packets->~Packets_t();
    ::operator delete(static_cast<void*>(packets));
    packets = nullptr;
}

Packets_t::~Packets_t() = default;

// Every new expression on Packets_t or a derived class without the :: prefix ends here, so
// instances come only from CreatePackets.
void* Packets_t::operator new(size_t)
{
    throw std::bad_alloc();
}

void* Packets_t::operator new[](size_t)
{
    throw std::bad_alloc();
}

void Packets_t::operator delete(void*) {}

void Packets_t::operator delete[](void*) {}

// Iterators: each holds its own position record.

Packets_t::iterator::iterator(Impl* impl) : impl_(impl) {}

// A deep copy: the new record gets the same position and end, and an empty current pair.
Packets_t::iterator::iterator(const iterator& other)
    : impl_(other.impl_ != nullptr ? new Impl{other.impl_->position, other.impl_->end, {}} : nullptr)
{
}

Packets_t::iterator& Packets_t::iterator::operator=(const iterator& other)
{
    if (this != &other)
    {
        // The copy is made before the old record is deleted, so a failing allocation leaves this
        // iterator as it was.
        Impl* copy = other.impl_ != nullptr ? new Impl{other.impl_->position, other.impl_->end, {}} : nullptr;
        delete impl_;
        impl_ = copy;
    }
    return *this;
}

Packets_t::iterator::~iterator()
{
    delete impl_;
}

// Two iterators without a record are equal, and one with a record never equals one without. For
// example, a default-constructed iterator differs from end(). Otherwise only the positions are
// compared.
bool Packets_t::iterator::operator==(const iterator& other) const
{
    if (impl_ == nullptr || other.impl_ == nullptr)
    {
        return impl_ == other.impl_;
    }
    return impl_->position == other.impl_->position;
}

bool Packets_t::iterator::operator!=(const iterator& other) const
{
    return !(*this == other);
}

Packets_t::value_type& Packets_t::iterator::operator*()
{
    // At the end it yields key 0 and a null packet instead of reading past the map.
    impl_->current = impl_->position == impl_->end
                         ? value_type()
                         : value_type(impl_->position->first, impl_->position->second);
    return impl_->current;
}

// This goes through operator*, so current is refreshed first.
Packets_t::value_type* Packets_t::iterator::operator->()
{
    return &**this;
}

Packets_t::iterator& Packets_t::iterator::operator++()
{
    // At the end, or without a record, the iterator stays put, so a loop up to end() cannot step
    // past it.
    if (impl_ != nullptr && impl_->position != impl_->end)
    {
        ++impl_->position;
    }
    return *this;
}

Packets_t::const_iterator::const_iterator(Impl* impl) : impl_(impl) {}

// Same copying rule as iterator, for const positions.
Packets_t::const_iterator::const_iterator(const const_iterator& other)
    : impl_(other.impl_ != nullptr ? new Impl{other.impl_->position, other.impl_->end, {}} : nullptr)
{
}

Packets_t::const_iterator& Packets_t::const_iterator::operator=(const const_iterator& other)
{
    if (this != &other)
    {
        Impl* copy = other.impl_ != nullptr ? new Impl{other.impl_->position, other.impl_->end, {}} : nullptr;
        delete impl_;
        impl_ = copy;
    }
    return *this;
}

Packets_t::const_iterator::~const_iterator()
{
    delete impl_;
}

bool Packets_t::const_iterator::operator==(const const_iterator& other) const
{
    if (impl_ == nullptr || other.impl_ == nullptr)
    {
        return impl_ == other.impl_;
    }
    return impl_->position == other.impl_->position;
}

bool Packets_t::const_iterator::operator!=(const const_iterator& other) const
{
    return !(*this == other);
}

// Same end rule as iterator::operator*.
const Packets_t::value_type& Packets_t::const_iterator::operator*()
{
    impl_->current = impl_->position == impl_->end
                         ? value_type()
                         : value_type(impl_->position->first, impl_->position->second);
    return impl_->current;
}

const Packets_t::value_type* Packets_t::const_iterator::operator->()
{
    return &**this;
}

Packets_t::const_iterator& Packets_t::const_iterator::operator++()
{
    // Same stepping rule as iterator::operator++.
    if (impl_ != nullptr && impl_->position != impl_->end)
    {
        ++impl_->position;
    }
    return *this;
}
