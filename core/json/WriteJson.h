#pragma once

#include "json/JsonStreamWriter.h"
#include "json/JsonValueWriters.h"

#include "zu/containers/Containers.h"

#include <iosfwd>
#include <string_view>

// Any container value as JSON: compound objects as objects with their
// members in key order, vectors as arrays, a value without payload as null.
// A value type without JSON form raises std::runtime_error
// "Failed to serialize object of type \"<type name>\" to a Json string"
// after closing every level that was open. A failed write leaves an
// incomplete text: callers that keep the text write into a buffer first.
namespace zu::containers
{

// The object as one JSON document over a new writer; the stream is flushed
// when the object closes.
void WriteJson(const ICompoundObject& object, std::ostream& stream);

// The object as a (nested) JSON object with the given writer.
void WriteJson(json::JsonStreamWriter& writer, const ICompoundObject& object);
void WriteJsonCompound(json::JsonStreamWriter& writer, const ICompoundObject& object);

// The key, then the value.
void WriteJsonMember(json::JsonStreamWriter& writer, std::string_view name, const ITypelessObject* value);

// The value alone; nothing for null.
void WriteJsonValue(json::JsonStreamWriter& writer, const ITypelessObject* value);

// The type dispatch for one value kind; false when the type has no JSON form.
bool WriteJsonValueUnique(json::JsonStreamWriter& writer, const IUniqueTypelessObject& value);
bool WriteJsonValueShared(json::JsonStreamWriter& writer, const ISharedTypelessObject& value);

// A list of values as an array; each element by the same dispatch.
void WriteJsonArray(json::JsonStreamWriter& writer, const ITypelessVectorObject& vector);

// A typed vector as an array. The 8-bit vectors share one identity and are
// written as signed bytes alike.
template <class T>
void WriteJsonArray(json::JsonStreamWriter& writer, const ITypedVectorObject<T>& vector);

} // namespace zu::containers

#include "json/WriteJsonArray.inl"
