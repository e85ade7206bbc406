/*
 * Describes a typeless value by testing its type id against the ten typed-vector kinds, then reads
 * the element count through VectorElements.
 */
#include "containers/VectorInfo.h"

#include "containers/ValueKinds.h"
#include "containers/VectorView.h"

#include <typeinfo>

namespace zu::containers
{

namespace
{

template <class E, class Source>
bool DescribeKind(kind::Vector<E>, const Source& source, VectorInfo& info)
{
    // Both 8-bit vectors arrive here as int8_t, since Vector<int8_t> is tested first with their
    // shared id.
    info = {true, VectorElements<E>(source).size(), utility::TypeInfoOf<E>()};
    return true;
}

template <class Source, class... Kinds>
void Describe(const Source& source, kind::List<Kinds...>, VectorInfo& info)
{
    // The fold stops at the first matching id. An id outside the ten leaves `info` at its
    // defaults.
    const std::uint32_t id = source.GetValueTypeInfo().id;
    (void)((id == kind::Id<Kinds>() && DescribeKind(Kinds{}, source, info)) || ...);
}

} // namespace

VectorInfo GetVectorInfo(const ITypelessObject* value)
{
    VectorInfo info;
    try
    {
        // A null value, or one neither unique nor shared, keeps the default info.
        if (const auto* unique = dynamic_cast<const IUniqueTypelessObject*>(value))
        {
            Describe(*unique, kind::VectorKinds{}, info);
        }
        else if (const auto* shared = dynamic_cast<const ISharedTypelessObject*>(value))
        {
            Describe(*shared, kind::VectorKinds{}, info);
        }
    }
    catch (const std::bad_cast&)
    {
        // A value labelled as a vector that holds no vector describes as no vector.
        info = VectorInfo{};
    }
    return info;
}

} // namespace zu::containers
