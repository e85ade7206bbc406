#pragma once

#include "ZuDelvoExport.h"
#include "zu/containers/ICompoundObject.h"
#include "zu/take/IContext.h"
#include "zu/take/IContextCollection.h"
#include "zu/take/ITake.h"
#include "zu/take/ITakeCollection.h"
#include "zu/time/ITimecodeRange.h"
#include "zu/utility/ISharedInterface.h"
#include "zu/utility/Visibility.h"

#include <cstddef>
#include <cstdint>

namespace zu::api
{
// The core library's entry object, created by CreateDelvoAPI and given back through Release. Operations
// that can fail collect the error records of the call, read afterwards with ErrorCount and GetError.
// One object is used by one thread at a time. The order of the operations is part of the interface.
class ZU_INTERFACE IDelvoAPI : public utility::ISharedInterface
{
public:
    // Validates and keeps a copy of preferences (the caller keeps the object); with save the given object
    // is also written as the saved preferences file. False when the preferences are invalid.
    virtual bool SetPreferences(const containers::ICompoundObject* preferences, bool save) = 0;
    // The held, sanitised preferences, borrowed until the next successful SetPreferences or Release.
    virtual const containers::ICompoundObject* GetPreferences() const = 0;
    // New collections, released by the caller; empty (never null) on failure.
    virtual dlvo::take::ITakeCollection* GetTakesByIds(const char* const* ids, std::size_t count) = 0;
    virtual dlvo::take::ITakeCollection* GetTakes() = 0;
    virtual dlvo::take::ITakeCollection* GetTakesByHashes(const dlvo::take::TakeHash* hashes,
                                                          std::size_t count, bool include) = 0;
    // True when the export reported no error; context may be null.
    virtual bool ExportTake(const dlvo::take::ITake* take, const dlvo::take::IContext* context) = 0;
    virtual bool ExportTakesByIds(const char* const* ids, std::size_t count,
                                  const dlvo::take::IContextCollection* contexts) = 0;
    virtual bool ExportTakesByHashes(const dlvo::take::TakeHash* hashes, std::size_t count, bool include,
                                     const dlvo::take::IContextCollection* contexts) = 0;
    // Text results go into caller buffers: zero-filled, at most length - 1 bytes copied.
    virtual void GetTakeName(const dlvo::take::ITake* take, std::size_t length, char* buffer) = 0;
    virtual void GetOutputPath(const dlvo::take::ITake* take, const time::ITimecodeRange* range,
                               std::size_t length, char* buffer) = 0;
    // The records of the most recent call that collects errors, oldest first.
    virtual std::uint32_t ErrorCount() const = 0;
    // Writes record index; an index not below ErrorCount writes nothing at all.
    virtual void GetError(std::uint32_t index, std::int32_t* value, std::size_t categoryLength,
                          char* category, std::size_t messageLength, char* message) const = 0;

protected:
    // Last in the table of operations; objects end through Release only.
    virtual ~IDelvoAPI() = default;
    IDelvoAPI() = default;
    IDelvoAPI(const IDelvoAPI&) = default;
    IDelvoAPI& operator=(const IDelvoAPI&) = default;
};
} // namespace zu::api

// A new, initialised core object owned by the caller, or null when its preferences are invalid. May
// throw.
extern "C" ZU_DELVO_API zu::api::IDelvoAPI* CreateDelvoAPI();
