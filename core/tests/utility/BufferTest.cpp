/*
 * Checks the two kinds of buffer handle. BufferContainer copies the caller's bytes into storage of
 * its own. BufferWrapper only points at them, so the source must outlive the view. Both give size
 * 0 and null data for a null pointer or a zero size. Each handle is owned by a BufferHandlePtr.
 */
#include "utility/BufferContainer.h"
#include "utility/BufferWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace
{

using zu::utility::BufferContainer;
using zu::utility::BufferHandlePtr;
using zu::utility::BufferWrapper;

TEST(BufferContainer, CopiesTheBytes)
{
    std::vector<uint8_t> source{1, 2, 3};
    BufferHandlePtr buffer(BufferContainer::Create(source.data(), source.size()));
    // Changing the source after Create leaves the buffer at 1, 2, 3, which shows the bytes were
    // copied.
    source[0] = 9;
    ASSERT_EQ(3u, buffer->Size());
    EXPECT_EQ((std::vector<uint8_t>{1, 2, 3}), std::vector<uint8_t>(buffer->Data(), buffer->Data() + 3));
}

TEST(BufferContainer, IsEmptyForNullBytesOrSizeZero)
{
    const uint8_t byte = 7;
    for (auto* handle : {BufferContainer::Create(nullptr, 10), BufferContainer::Create(&byte, 0)})
    {
        BufferHandlePtr buffer(handle);
        EXPECT_EQ(0u, buffer->Size());
        // std::as_const picks the const Data overload, so the const path is covered as well.
        EXPECT_EQ(nullptr, std::as_const(*buffer).Data());
    }
}

TEST(BufferContainer, CreatesZeroedBytesToFill)
{
    BufferHandlePtr buffer(BufferContainer::CreateZeroed(1024));
    ASSERT_EQ(1024u, buffer->Size());
    EXPECT_TRUE(std::all_of(buffer->Data(), buffer->Data() + 1024, [](uint8_t byte) { return byte == 0; }));
    buffer->Data()[1023] = 5;
    // The byte is written through the mutable Data and read back through the const one.
    EXPECT_EQ(5, std::as_const(*buffer).Data()[1023]);
}

TEST(BufferWrapper, ViewsTheBytesWithoutCopying)
{
    std::vector<uint8_t> source{4, 5};
    BufferHandlePtr view(BufferWrapper::Create(source.data(), source.size()));
    EXPECT_EQ(2u, view->Size());
    // Equal addresses show the view keeps the caller's pointer and copies nothing.
    EXPECT_EQ(source.data(), view->Data());
}

TEST(BufferWrapper, IsEmptyForNullBytesOrSizeZero)
{
    uint8_t byte = 7;
    for (auto* handle : {BufferWrapper::Create(&byte, 0), BufferWrapper::Create(nullptr, 3)})
    {
        BufferHandlePtr view(handle);
        EXPECT_EQ(0u, view->Size());
        EXPECT_EQ(nullptr, view->Data());
    }
}

TEST(BufferWrapper, RefusesASizeNoObjectCanHave)
{
    uint8_t byte = 7;
    // No object can be 2^64 − 1 bytes long, so Create throws std::length_error instead of building
    // a view.
    EXPECT_THROW(BufferWrapper::Create(&byte, std::numeric_limits<uint64_t>::max()), std::length_error);
}

TEST(DeleteBufferHandle, IgnoresNull)
{
    zu::utility::DeleteBufferHandle(nullptr);
}

} // namespace
