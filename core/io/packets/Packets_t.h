#pragma once

#include "ZuDelvoExport.h"
#include "io/packets/ZuDataStreamBase.h"

#include <cstddef>
#include <cstdint>

// One packet per packet type, in ascending key order, for handing the packets of one moment around as
// one object. Lives on the heap of the library that made it: created by CreatePackets, freed by
// DestroyPackets only (the class's own allocation throws, its deallocation does nothing). Holding a
// packet does not own it: only ReleaseAll and DestroyPackets release packets.
class ZU_DELVO_API Packets_t
{
public:
    struct value_type
    {
        value_type() = default;
        value_type(uint32_t key, ZuDataStreamBase* packet) : first(key), second(packet) {}

        uint32_t first = 0;
        ZuDataStreamBase* second = nullptr;
    };

    class ZU_DELVO_API iterator
    {
    public:
        struct Impl;

        iterator() = default;
        explicit iterator(Impl* impl);
        iterator(const iterator& other);
        iterator& operator=(const iterator& other);
        ~iterator();

        bool operator==(const iterator& other) const;
        bool operator!=(const iterator& other) const;
        value_type& operator*();
        value_type* operator->();
        iterator& operator++();

        Impl* get() const { return impl_; }

    private:
        Impl* impl_ = nullptr;
    };

    class ZU_DELVO_API const_iterator
    {
    public:
        struct Impl;

        const_iterator() = default;
        explicit const_iterator(Impl* impl);
        const_iterator(const const_iterator& other);
        const_iterator& operator=(const const_iterator& other);
        ~const_iterator();

        bool operator==(const const_iterator& other) const;
        bool operator!=(const const_iterator& other) const;
        const value_type& operator*();
        const value_type* operator->();
        const_iterator& operator++();

        Impl* get() const { return impl_; }

    private:
        Impl* impl_ = nullptr;
    };

    static Packets_t* CreatePackets();
    // ReleaseAll, destruction, then the pointer is nulled; null does nothing.
    static void DestroyPackets(Packets_t*& packets);

    virtual ~Packets_t();
    // Releases every non-null packet in key order, then removes all entries.
    virtual void ReleaseAll() = 0;
    virtual iterator begin() = 0;
    virtual const_iterator begin() const = 0;
    virtual iterator end() = 0;
    virtual const_iterator end() const = 0;
    // Inserts a null entry for an absent key.
    virtual ZuDataStreamBase*& operator[](uint32_t key) = 0;
    virtual bool empty() const = 0;
    virtual size_t size() const = 0;
    virtual size_t max_size() const = 0;
    // Removes entries without releasing their packets.
    virtual void clear() = 0;
    virtual void erase(iterator position) = 0;
    virtual size_t erase(uint32_t key) = 0;
    virtual iterator find(uint32_t key) = 0;
    virtual const_iterator find(uint32_t key) const = 0;

    static void* operator new(size_t size);
    static void* operator new[](size_t size);
    static void operator delete(void* memory);
    static void operator delete[](void* memory);

protected:
    Packets_t() = default;

private:
    Packets_t(const Packets_t&);
    Packets_t& operator=(const Packets_t&);
};
