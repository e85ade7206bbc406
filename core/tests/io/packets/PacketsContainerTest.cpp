/*
 * Tests Packets_t, a container of packet pointers keyed by uint32, using packets that record each
 * release in a vector the fixture owns. It iterates in ascending key order and indexing inserts a
 * null slot. ReleaseAll and DestroyPackets release the stored packets, while find, erase and clear
 * only drop entries and leave releasing to whoever holds the pointer. Iterator copies move
 * independently and stay at end when advanced past it, and the class's own operator new throws.
 */
#include "io/packets/Packets_t.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

namespace
{

// A packet that counts its releases.
class CountingPacket : public ZuDataStreamBase
{
public:
    // Constructor and destructor are private, so these packets exist only on the heap through
    // Create and end only through Release.
    static CountingPacket* Create(uint32_t type, std::vector<uint32_t>& releases)
    {
        return new CountingPacket(type, releases);
    }

    void Release() override
    {
        // Recorded before delegating to the base Release, so releases_ lists packets in the order
        // the container released them.
        releases_.push_back(type_);
        ZuDataStreamBase::Release();
    }
    // The packet's bytes are just type_, four of them.
    size_t GetSizeInBytes() const override { return sizeof(type_); }
    const uint8_t* Ptr() const override { return reinterpret_cast<const uint8_t*>(&type_); }
    uint8_t* Ptr() override { return reinterpret_cast<uint8_t*>(&type_); }

private:
    CountingPacket(uint32_t type, std::vector<uint32_t>& releases) : type_(type), releases_(releases) {}
    ~CountingPacket() override = default;

    uint32_t type_;
    // Points at the fixture's vector, which must outlive every packet made with it.
    std::vector<uint32_t>& releases_;
};

class PacketsContainer : public ::testing::Test
{
protected:
    // TearDown runs before the fixture's members are destroyed, so releases_ is still alive for
    // these releases; if a test already destroyed the container, packets_ is null here.
    void TearDown() override { Packets_t::DestroyPackets(packets_); }

    void Fill(std::initializer_list<uint32_t> keys)
    {
        // Each key doubles as the packet's type; a repeated key would overwrite its slot without
        // releasing the old packet.
        for (const uint32_t key : keys)
        {
            (*packets_)[key] = CountingPacket::Create(key, releases_);
        }
    }

    std::vector<uint32_t> Keys() const
    {
        std::vector<uint32_t> keys;
        const Packets_t& packets = *packets_;
        for (auto it = packets.begin(); it != packets.end(); ++it)
        {
            keys.push_back(it->first);
            // Keys walks through a const reference, so this exercises the const iterator while
            // checking each packet's type against its key.
            EXPECT_EQ((*it).second->GetPacketType(), it->first);
        }
        return keys;
    }

    Packets_t* packets_ = Packets_t::CreatePackets();
    std::vector<uint32_t> releases_;
};

TEST_F(PacketsContainer, IteratesInAscendingKeyOrder)
{
    // Inserted out of order on purpose.
    Fill({32, 1, 16});
    EXPECT_EQ(Keys(), (std::vector<uint32_t>{1, 16, 32}));
    EXPECT_EQ(packets_->size(), 3u);
    EXPECT_FALSE(packets_->empty());
    EXPECT_GE(packets_->max_size(), 3u);

    std::vector<uint32_t> visited;
    for (auto it = packets_->begin(); it != packets_->end(); ++it)
    {
        visited.push_back((*it).first);
    }
    EXPECT_EQ(visited, (std::vector<uint32_t>{1, 16, 32}));
}

TEST_F(PacketsContainer, IndexingInsertsANullThatReleaseAllSkips)
{
    // Indexing an absent key inserts a null slot and returns a reference to it.
    ZuDataStreamBase*& slot = (*packets_)[16];
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(packets_->size(), 1u);
    Fill({4});
    // Only packet 4 is released; the null slot is skipped, yet ReleaseAll still empties the
    // container.
    packets_->ReleaseAll();
    EXPECT_EQ(releases_, (std::vector<uint32_t>{4}));
    EXPECT_TRUE(packets_->empty());
}

TEST_F(PacketsContainer, FindAndEraseLeavePacketsToTheirOwner)
{
    Fill({1, 16});
    EXPECT_TRUE(packets_->find(8) == packets_->end());
    // Erasing an absent key removes nothing and returns 0.
    EXPECT_EQ(packets_->erase(8u), 0u);
    EXPECT_EQ(packets_->size(), 2u);

    Packets_t::iterator found = packets_->find(16);
    ASSERT_TRUE(found != packets_->end());
    ZuDataStreamBase* kept = found->second;
    packets_->erase(found);
    EXPECT_EQ(packets_->size(), 1u);
    ZuDataStreamBase* other = (*packets_)[1];
    packets_->clear();
    EXPECT_TRUE(packets_->empty());
    // Neither erase nor clear released anything, so the test releases both packets itself, 16 then
    // 1.
    EXPECT_TRUE(releases_.empty());
    kept->Release();
    other->Release();
    EXPECT_EQ(releases_, (std::vector<uint32_t>{16, 1}));
}

TEST_F(PacketsContainer, IteratorCopiesAreIndependentAndStopAtTheEnd)
{
    Fill({1, 2});
    Packets_t::iterator first = packets_->begin();
    Packets_t::iterator copy(first);
    ++copy;
    EXPECT_EQ(first->first, 1u);
    EXPECT_EQ(copy->first, 2u);
    first = copy;
    ++copy;
    EXPECT_TRUE(copy == packets_->end());
    // Advancing an end iterator leaves it at end.
    ++copy;
    EXPECT_TRUE(copy == packets_->end());
    EXPECT_EQ(first->first, 2u);
    // Assigned to itself, through a second name.
    const Packets_t::iterator& alsoFirst = first;
    first = alsoFirst;
    EXPECT_EQ(first->first, 2u);
}

TEST_F(PacketsContainer, DestroyReleasesEveryPacketAndNullsThePointer)
{
    Fill({32, 1, 16});
    Packets_t::DestroyPackets(packets_);
    EXPECT_EQ(packets_, nullptr);
    // Released in ascending key order, not in the insertion order 32, 1, 16.
    EXPECT_EQ(releases_, (std::vector<uint32_t>{1, 16, 32}));
    // A second call on the null pointer does nothing, which TearDown also relies on.
    Packets_t::DestroyPackets(packets_);
    EXPECT_EQ(packets_, nullptr);
}

TEST(PacketsAllocation, TheClassAllocatorIsClosed)
{
    // Direct calls to the class allocator throw std::bad_alloc, for both the single and the array
    // form.
    EXPECT_THROW(Packets_t::operator new(64), std::bad_alloc);
    EXPECT_THROW(Packets_t::operator new[](64), std::bad_alloc);
}

} // namespace
