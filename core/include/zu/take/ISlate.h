/*
 * Declares the slate interface that ITake hands out through GetSlate and that ZuSlateAllocator
 * fills from length-bounded texts and a take number. Nine fields are texts, each read and written
 * through a matching getter and setter pair; the take number is the only numeric field.
 */
#pragma once

#include <cstdint>

#include "zu/utility/IObject.h"
#include "zu/utility/TypeInfo.h"
#include "zu/utility/Visibility.h"

namespace zu::dlvo::take
{

// The production slate of a take. Texts are borrowed from the slate; the setters copy their argument
// and ignore a null pointer.
class ZU_INTERFACE ISlate : public utility::IObject
{
public:
    virtual const char* GetProject() const = 0;
    virtual const char* GetEpisode() const = 0;
    virtual const char* GetSequence() const = 0;
    virtual const char* GetShot() const = 0;
    virtual int32_t GetTakeNumber() const = 0;
    virtual const char* GetDate() const = 0;
    virtual const char* GetCompany() const = 0;
    virtual const char* GetShow() const = 0;
    virtual const char* GetAuthor() const = 0;
    virtual const char* GetUserComment() const = 0;

    virtual void SetProject(const char* project) = 0;
    virtual void SetEpisode(const char* episode) = 0;
    virtual void SetSequence(const char* sequence) = 0;
    virtual void SetShot(const char* shot) = 0;
    virtual void SetTakeNumber(int32_t takeNumber) = 0;
    virtual void SetDate(const char* date) = 0;
    virtual void SetCompany(const char* company) = 0;
    virtual void SetShow(const char* show) = 0;
    virtual void SetAuthor(const char* author) = 0;
    virtual void SetUserComment(const char* comment) = 0;

protected:
    // Protected and non-virtual: code holding an ISlate pointer can neither construct, copy-assign
    // nor delete one through it, so deleting through this interface does not compile.
    ISlate() = default;
    ISlate(const ISlate&) = default;
    ISlate& operator=(const ISlate&) = default;
    ~ISlate() = default;
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::ISlate, "zu::dlvo::take::Slate");
