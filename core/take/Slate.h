/*
 * Declares Slate, the value class behind ISlate that a take holds by value. It keeps ten fields,
 * nine texts and a take number, with defaulted copy and move so that Take and CopyFrom can copy a
 * slate with plain assignment. The type name is registered at the end of the file for the
 * library's type machinery.
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "zu/take/ISlate.h"
#include "zu/utility/SharedImplementation.h"
#include "zu/utility/TypeInfo.h"

namespace zu::dlvo::take
{

// The slate value a take holds.
class Slate : public utility::SharedImplementation<ISlate>
{
public:
    // An empty slate: every text empty and take number 0.
    Slate() = default;
    Slate(std::string project, std::string episode, std::string sequence, std::string shot,
          int32_t takeNumber, std::string date, std::string company, std::string show, std::string author,
          std::string userComment);
    // The defaulted copy is what CopyFrom, the model setters and Take's own copies rely on.
    Slate(const Slate&) = default;
    Slate(Slate&&) noexcept = default;
    Slate& operator=(const Slate&) = default;
    Slate& operator=(Slate&&) noexcept = default;

    const utility::TypeInfo& GetTypeInfo() const override;
    bool CopyFrom(const utility::IObject* other) override;
    bool Equals(const utility::IObject* other) const override;
    utility::IObject* NewInstance() const override;

    const char* GetProject() const override;
    const char* GetEpisode() const override;
    const char* GetSequence() const override;
    const char* GetShot() const override;
    int32_t GetTakeNumber() const override;
    const char* GetDate() const override;
    const char* GetCompany() const override;
    const char* GetShow() const override;
    const char* GetAuthor() const override;
    const char* GetUserComment() const override;

    void SetProject(const char* project) override;
    void SetEpisode(const char* episode) override;
    void SetSequence(const char* sequence) override;
    void SetShot(const char* shot) override;
    void SetTakeNumber(int32_t takeNumber) override;
    void SetDate(const char* date) override;
    void SetCompany(const char* company) override;
    void SetShow(const char* show) override;
    void SetAuthor(const char* author) override;
    void SetUserComment(const char* comment) override;

    // "Project: <project>\nShot: <shot>\nTake: <number>\nComment: <comment>\n".
    void ToString(std::ostream& out) const;

    // Compares all ten fields; Equals uses it once the other object is known to be a Slate.
    friend bool operator==(const Slate& left, const Slate& right);

private:
    std::string project_;
    std::string episode_;
    std::string sequence_;
    std::string shot_;
    // Starts at 0 and is never checked on set.
    int32_t takeNumber_ = 0;
    std::string date_;
    std::string company_;
    std::string show_;
    std::string author_;
    std::string userComment_;
};

} // namespace zu::dlvo::take

ZU_DEFINE_TYPE_NAME(zu::dlvo::take::Slate, "zu::dlvo::take::Slate");
