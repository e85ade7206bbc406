/*
 * Tests the enumerators that walk a sequence through the IEnumerator interface. Current gives the
 * element under the cursor, or null past the end. MoveNext advances and returns false once it
 * passes the last element, and Reset goes back to the first. StringEnumerator walks std::string
 * items as C strings. ConcreteEnumerator walks vectors of values, raw pointers, shared_ptr or
 * unique_ptr as pointers to an interface. ExpectWalksTwo holds the protocol both must follow.
 */
#include "utility/ConcreteEnumerator.h"
#include "utility/StringEnumerator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using zu::utility::ConcreteEnumerator;
using zu::utility::IEnumerator;
using zu::utility::StringEnumerator;

class IShape
{
public:
    virtual ~IShape() = default;
    virtual int Corners() const = 0;
};

class Polygon : public IShape
{
public:
    explicit Polygon(int corners) : corners_(corners) {}
    int Corners() const override { return corners_; }

private:
    int corners_;
};

// Walks any enumerator over two elements and checks the full protocol.
template <class E, class Value>
void ExpectWalksTwo(IEnumerator<E>& enumerator, Value (*read)(E), Value first, Value second)
{
    // A fresh enumerator already stands on the first element; no MoveNext is needed first.
    ASSERT_NE(nullptr, enumerator.Current());
    EXPECT_EQ(first, read(enumerator.Current()));
    EXPECT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(second, read(enumerator.Current()));
    EXPECT_FALSE(enumerator.MoveNext());
    EXPECT_EQ(nullptr, enumerator.Current());
    // Moving past the end again keeps returning false and null rather than wrapping around.
    EXPECT_FALSE(enumerator.MoveNext());
    EXPECT_EQ(nullptr, enumerator.Current());
    enumerator.Reset();
    EXPECT_EQ(first, read(enumerator.Current()));
}

// Copies into std::string so that EXPECT_EQ compares text, not pointer addresses.
std::string ReadText(const char* text)
{
    return text;
}

int ReadCorners(const IShape* shape)
{
    return shape->Corners();
}

TEST(StringEnumerator, WalksTwoStrings)
{
    const std::vector<std::string> names{"a", "b"};
    std::unique_ptr<IEnumerator<const char*>> enumerator =
        std::make_unique<StringEnumerator>(names.begin(), names.end());
    ExpectWalksTwo<const char*, std::string>(*enumerator, ReadText, "a", "b");
}

TEST(StringEnumerator, IsNullAtOnceOverAnEmptyList)
{
    const std::vector<std::string> names;
    StringEnumerator enumerator(names.begin(), names.end());
    EXPECT_EQ(nullptr, enumerator.Current());
    EXPECT_FALSE(enumerator.MoveNext());
    enumerator.Reset();
    EXPECT_EQ(nullptr, enumerator.Current());
}

template <class Vector>
class ConcreteEnumeratorTest : public testing::Test
{
};

using ElementVectors =
    testing::Types<std::vector<Polygon>, const std::vector<Polygon>, std::vector<Polygon*>,
                   std::vector<std::shared_ptr<Polygon>>, std::vector<std::unique_ptr<Polygon>>>;
TYPED_TEST_SUITE(ConcreteEnumeratorTest, ElementVectors);

template <class Vector>
Vector MakeTriangleAndSquare()
{
    using Element = typename std::remove_const_t<Vector>::value_type;
    // Built in a non-const vector, since a const one could not be filled, then returned as the
    // requested type.
    std::remove_const_t<Vector> elements;
    if constexpr (std::is_same_v<Element, Polygon>)
    {
        elements.emplace_back(3);
        elements.emplace_back(4);
    }
    else if constexpr (std::is_pointer_v<Element>)
    {
        // Static, so the pointers stay valid after the function returns.
        static Polygon triangle(3);
        static Polygon square(4);
        elements = {&triangle, &square};
    }
    else
    {
        elements.emplace_back(new Polygon(3));
        elements.emplace_back(new Polygon(4));
    }
    return elements;
}

TYPED_TEST(ConcreteEnumeratorTest, WalksTheElementsAsInterfaces)
{
    TypeParam elements = MakeTriangleAndSquare<TypeParam>();
    // elements is declared first, so it outlives the enumerator that refers to it.
    std::unique_ptr<IEnumerator<const IShape*>> enumerator =
        std::make_unique<ConcreteEnumerator<const IShape, TypeParam>>(elements);
    ExpectWalksTwo<const IShape*, int>(*enumerator, ReadCorners, 3, 4);
}

TEST(ConcreteEnumerator, IsNullAtOnceOverAnEmptyVector)
{
    std::vector<Polygon> none;
    ConcreteEnumerator<IShape, std::vector<Polygon>> enumerator(none);
    EXPECT_EQ(nullptr, enumerator.Current());
    EXPECT_FALSE(enumerator.MoveNext());
}

} // namespace
