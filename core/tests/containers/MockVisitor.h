#pragma once

#include "zu/containers/Containers.h"

#include <gmock/gmock.h>

#include <cstdint>

namespace zu::containers::test
{

// A visitor of typeless values with one mocked operation per kind. Its result flag starts true, so a
// visit that stores an operation's false result is seen.
class MockVisitor
{
public:
    bool success = true;

    MOCK_METHOD(bool, ReadBool, (bool&));
    MOCK_METHOD(bool, ReadUInt8, (uint8_t&));
    MOCK_METHOD(bool, ReadUInt16, (uint16_t&));
    MOCK_METHOD(bool, ReadUInt32, (uint32_t&));
    MOCK_METHOD(bool, ReadUInt64, (uint64_t&));
    MOCK_METHOD(bool, ReadInt8, (int8_t&));
    MOCK_METHOD(bool, ReadInt16, (int16_t&));
    MOCK_METHOD(bool, ReadInt32, (int32_t&));
    MOCK_METHOD(bool, ReadInt64, (int64_t&));
    MOCK_METHOD(bool, ReadFloat, (float&));
    MOCK_METHOD(bool, ReadDouble, (double&));
    MOCK_METHOD(bool, ReadString, (IStringObject&));
    MOCK_METHOD(bool, ReadInt8Vector, (IInt8VectorObject&));
    MOCK_METHOD(bool, ReadInt16Vector, (IInt16VectorObject&));
    MOCK_METHOD(bool, ReadInt32Vector, (IInt32VectorObject&));
    MOCK_METHOD(bool, ReadInt64Vector, (IInt64VectorObject&));
    MOCK_METHOD(bool, ReadUInt16Vector, (IUInt16VectorObject&));
    MOCK_METHOD(bool, ReadUInt32Vector, (IUInt32VectorObject&));
    MOCK_METHOD(bool, ReadUInt64Vector, (IUInt64VectorObject&));
    MOCK_METHOD(bool, ReadFloatVector, (IFloatVectorObject&));
    MOCK_METHOD(bool, ReadDoubleVector, (IDoubleVectorObject&));
    MOCK_METHOD(bool, ReadCompound, (ICompoundObject&));
    MOCK_METHOD(bool, ReadTypelessVector, (ITypelessVectorObject&));
};

} // namespace zu::containers::test
