#pragma once

#include <cstdint>

#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::containers
{

// A vector of numbers of element type T. An index is valid when 0 <= index < Size() taken as int32.
template <typename T>
class ZU_INTERFACE ITypedVectorObject : public utility::IObject
{
public:
    virtual std::uint64_t Size() const = 0;
    // Removes all elements; the storage is kept.
    virtual void Clear() = 0;
    // Removes the element at `index`; false for an invalid index.
    virtual bool Erase(std::int32_t index) = 0;
    // The element at `index`. For an invalid index: a zeroed scratch element of the calling thread, so a
    // write through it changes no vector.
    virtual T& At(std::int32_t index) = 0;
    // The value at `index`, or 0 for an invalid index.
    virtual T Get(std::int32_t index) const = 0;
    virtual void PushBack(const T& value) = 0;
    virtual void PushBack(T&& value) = 0;
    // The first of the contiguous elements, borrowed; null while the vector has never held storage.
    virtual T* Data() = 0;
    virtual const T* Data() const = 0;

protected:
    ITypedVectorObject() = default;
    ITypedVectorObject(const ITypedVectorObject&) = default;
    ITypedVectorObject& operator=(const ITypedVectorObject&) = default;
    ~ITypedVectorObject() = default;
};

using IInt8VectorObject = ITypedVectorObject<std::int8_t>;
using IUInt8VectorObject = ITypedVectorObject<std::uint8_t>;
using IInt16VectorObject = ITypedVectorObject<std::int16_t>;
using IUInt16VectorObject = ITypedVectorObject<std::uint16_t>;
using IInt32VectorObject = ITypedVectorObject<std::int32_t>;
using IUInt32VectorObject = ITypedVectorObject<std::uint32_t>;
using IInt64VectorObject = ITypedVectorObject<std::int64_t>;
using IUInt64VectorObject = ITypedVectorObject<std::uint64_t>;
using IFloatVectorObject = ITypedVectorObject<float>;
using IDoubleVectorObject = ITypedVectorObject<double>;

} // namespace zu::containers

ZU_DEFINE_TYPE_NAME(zu::containers::IInt8VectorObject, "zu::containers::IInt8VectorObject");
// The unsigned 8-bit vector is known by the signed one's name, hence its id, in every library.
ZU_DEFINE_TYPE_NAME(zu::containers::IUInt8VectorObject, "zu::containers::IInt8VectorObject");
ZU_DEFINE_TYPE_NAME(zu::containers::IInt16VectorObject, "zu::containers::IInt16VectorObject");
ZU_DEFINE_TYPE_NAME(zu::containers::IUInt16VectorObject, "zu::containers::IUInt16VectorObject");
ZU_DEFINE_TYPE_NAME(zu::containers::IInt32VectorObject, "zu::containers::IInt32VectorObject");
ZU_DEFINE_TYPE_NAME(zu::containers::IUInt32VectorObject, "zu::containers::IUInt32VectorObject");
ZU_DEFINE_TYPE_NAME(zu::containers::IInt64VectorObject, "zu::containers::IInt64VectorObject");
ZU_DEFINE_TYPE_NAME(zu::containers::IUInt64VectorObject, "zu::containers::IUInt64VectorObject");
ZU_DEFINE_TYPE_NAME(zu::containers::IFloatVectorObject, "zu::containers::IFloatVectorObject");
ZU_DEFINE_TYPE_NAME(zu::containers::IDoubleVectorObject, "zu::containers::IDoubleVectorObject");
