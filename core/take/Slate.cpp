/*
 * Implements the slate value: ten fields set by the constructor or the setters and read back as C
 * strings. The object interface reaches it through CopyFrom, Equals and NewInstance, and the first
 * two accept only another Slate, found by dynamic_cast. Equality compares all ten fields; ToString
 * prints only four of them.
 */
#include "take/Slate.h"

#include "take/ModelSetters.h"

#include <tuple>
#include <utility>

namespace zu::dlvo::take
{

Slate::Slate(std::string project, std::string episode, std::string sequence, std::string shot,
             int32_t takeNumber, std::string date, std::string company, std::string show, std::string author,
             std::string userComment)
    : project_(std::move(project)), episode_(std::move(episode)), sequence_(std::move(sequence)),
      shot_(std::move(shot)), takeNumber_(takeNumber), date_(std::move(date)), company_(std::move(company)),
      show_(std::move(show)), author_(std::move(author)), userComment_(std::move(userComment))
{
}

const utility::TypeInfo& Slate::GetTypeInfo() const
{
    // Reports the interface's type info, not that of this class.
    return utility::TypeInfoOf<ISlate>();
}

bool Slate::CopyFrom(const utility::IObject* other)
{
    // Copying a slate onto itself succeeds at once without assigning.
    if (other == this)
    {
        return true;
    }
    // Null or an object of another class gives false and leaves every field unchanged.
    const auto* source = dynamic_cast<const Slate*>(other);
    if (source == nullptr)
    {
        return false;
    }
    *this = *source;
    return true;
}

bool Slate::Equals(const utility::IObject* other) const
{
    if (other == this)
    {
        return true;
    }
    // Null or an object of another class is unequal; a Slate compares through operator==.
    const auto* source = dynamic_cast<const Slate*>(other);
    return source != nullptr && *this == *source;
}

utility::IObject* Slate::NewInstance() const
{
    // A default-constructed slate: empty texts and take number 0.
    return new Slate();
}

const char* Slate::GetProject() const
{
    // The pointer stays valid only until this field is changed by its setter, an assignment or
    // CopyFrom.
    return project_.c_str();
}

const char* Slate::GetEpisode() const
{
    return episode_.c_str();
}

const char* Slate::GetSequence() const
{
    return sequence_.c_str();
}

const char* Slate::GetShot() const
{
    return shot_.c_str();
}

int32_t Slate::GetTakeNumber() const
{
    return takeNumber_;
}

const char* Slate::GetDate() const
{
    return date_.c_str();
}

const char* Slate::GetCompany() const
{
    return company_.c_str();
}

const char* Slate::GetShow() const
{
    return show_.c_str();
}

const char* Slate::GetAuthor() const
{
    return author_.c_str();
}

const char* Slate::GetUserComment() const
{
    return userComment_.c_str();
}

void Slate::SetProject(const char* project)
{
    // A null text keeps the old value; an empty text clears it.
    AssignUnlessNull(project_, project);
}

void Slate::SetEpisode(const char* episode)
{
    AssignUnlessNull(episode_, episode);
}

void Slate::SetSequence(const char* sequence)
{
    AssignUnlessNull(sequence_, sequence);
}

void Slate::SetShot(const char* shot)
{
    AssignUnlessNull(shot_, shot);
}

void Slate::SetTakeNumber(int32_t takeNumber)
{
    // Any number is accepted, negative included.
    takeNumber_ = takeNumber;
}

void Slate::SetDate(const char* date)
{
    AssignUnlessNull(date_, date);
}

void Slate::SetCompany(const char* company)
{
    AssignUnlessNull(company_, company);
}

void Slate::SetShow(const char* show)
{
    AssignUnlessNull(show_, show);
}

void Slate::SetAuthor(const char* author)
{
    AssignUnlessNull(author_, author);
}

void Slate::SetUserComment(const char* comment)
{
    AssignUnlessNull(userComment_, comment);
}

void Slate::ToString(std::ostream& out) const
{
    // Episode, sequence, date, company, show and author are not printed.
    out << "Project: " << project_ << '\n'
        << "Shot: " << shot_ << '\n'
        << "Take: " << takeNumber_ << '\n'
        << "Comment: " << userComment_ << '\n';
}

bool operator==(const Slate& left, const Slate& right)
{
    const auto fields = [](const Slate& slate)
    {
        return std::tie(slate.project_, slate.episode_, slate.sequence_, slate.shot_, slate.takeNumber_,
                        slate.date_, slate.company_, slate.show_, slate.author_, slate.userComment_);
    };
    // The tuples compare field by field in declaration order, take number included.
    return fields(left) == fields(right);
}

} // namespace zu::dlvo::take
