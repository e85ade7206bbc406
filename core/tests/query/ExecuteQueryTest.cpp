/*
 * Tests that run whole queries over a temporary tree of take files, laid out as
 * project/session/Take/<id>.json, and check which take nodes come back; other tests check query
 * validation and the log records it writes. Each run test writes takes through the fixtures and
 * builds a component list from TakeQueryFactory, sometimes overriding one level's predicates. It
 * runs that list from the root through the default schema and compares the take ids found. The
 * validation tests call IsAValidQuery directly while a log recorder is active, so the exact error
 * text and the order of the records are checked too.
 */
#include "QueryFixtures.h"

#include "query/ExecuteQuery.h"
#include "query/Predicates.h"
#include "query/QueryFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace zu::dlvo::query
{
namespace
{

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LogRecord;
using ::testing::UnorderedElementsAre;

// Distinct take ids; WriteTake puts each into both the file name and the JSON body, and TakeIds
// reads it back from the loaded take for comparison.
constexpr const char* kIdA = "0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0";
constexpr const char* kIdB = "1b1c2d3e-4f50-6172-8394-a5b6c7d8e9f1";
constexpr const char* kIdC = "2b1c2d3e-4f50-6172-8394-a5b6c7d8e9f2";
constexpr const char* kIdD = "3b1c2d3e-4f50-6172-8394-a5b6c7d8e9f3";

// gtest builds a fresh fixture for each test, so each test writes into its own temporary root and
// never sees another test's takes.
class ExecuteQueryTest : public ::testing::Test
{
protected:
    testing::TemporaryDirectory root_;
};

// A root that does not exist and a root that is a regular file both give an empty result rather
// than an error; the last run shows the same components do find kIdA from the real root.
TEST_F(ExecuteQueryTest, MissingRootOrFileRootGivesNothing)
{
    testing::WriteTake(root_, "Demo", 1234, kIdA);
    const auto stray = root_.WriteFile("stray.txt", "x");
    const auto components = TakeQueryFactory().Create();

    EXPECT_THAT(testing::Run(root_.Path() / "missing", components), IsEmpty());
    EXPECT_THAT(testing::Run(stray, components), IsEmpty());
    EXPECT_THAT(testing::TakeIds(testing::Run(root_.Path(), components)), ElementsAre(kIdA));
}

TEST_F(ExecuteQueryTest, QueryMustStartBelowRoot)
{
    testing::WriteTake(root_, "Demo", 1234, kIdA);
    auto components = TakeQueryFactory().Create();
    // Dropping the first component (Project) makes the list start at Session, which the root level
    // does not match, so nothing is found.
    components.pop_front();

    EXPECT_THAT(testing::Run(root_.Path(), components), IsEmpty());
}

TEST_F(ExecuteQueryTest, EmptyListAcceptsAndEmptyPredicateRejects)
{
    testing::WriteTake(root_, "Demo", 1234, kIdA);
    testing::WriteTake(root_, "Other", 7, kIdB);

    TakeQueryFactory open;
    // A component with an empty predicate list accepts every entry at its level, so both projects'
    // takes come through.
    open.SetComponent(Component{"Project", {}});
    EXPECT_THAT(testing::TakeIds(testing::Run(root_.Path(), open.Create())),
                UnorderedElementsAre(kIdA, kIdB));

    TakeQueryFactory closed;
    // A single null predicate rejects the whole level; QueryValidationTest.NullPredicate shows the
    // same list is reported as invalid.
    closed.SetComponent(Component{"Project", {PredicatePtr()}});
    EXPECT_THAT(testing::Run(root_.Path(), closed.Create()), IsEmpty());
}

TEST_F(ExecuteQueryTest, ProjectFilterPrunesOtherProjects)
{
    testing::WriteTake(root_, "Demo", 1234, kIdA);
    testing::WriteTake(root_, "Other", 7, kIdB);

    TakeQueryFactory factory;
    // The pattern is anchored at both ends because matching searches the name: an unanchored
    // "Demo" would also accept a project such as "Demo2".
    factory.SetPredicate("Project", "^Demo$");
    EXPECT_THAT(testing::TakeIds(testing::Run(root_.Path(), factory.Create())), ElementsAre(kIdA));
}

// Depth first: the takes of one session come out together, whichever session the folder lists first.
TEST_F(ExecuteQueryTest, SessionsComeOutGrouped)
{
    testing::WriteTake(root_, "Demo", 1, kIdA);
    testing::WriteTake(root_, "Demo", 1, kIdB);
    testing::WriteTake(root_, "Demo", 2, kIdC);
    testing::WriteTake(root_, "Demo", 2, kIdD);

    const auto ids = testing::TakeIds(testing::Run(root_.Path(), TakeQueryFactory().Create()));
    ASSERT_EQ(ids.size(), 4u);
    // A and B were written to session 1, C and D to session 2; comparing pairs rather than exact
    // positions keeps the test independent of folder listing order.
    const auto sessionOf = [](const std::string& id) { return id == kIdA || id == kIdB ? 1 : 2; };
    EXPECT_EQ(sessionOf(ids[0]), sessionOf(ids[1]));
    EXPECT_EQ(sessionOf(ids[2]), sessionOf(ids[3]));
    EXPECT_NE(sessionOf(ids[0]), sessionOf(ids[2]));
}

TEST_F(ExecuteQueryTest, StrayFilesAtFolderLevelsYieldNothing)
{
    testing::WriteTake(root_, "Demo", 1234, kIdA);
    // A file at the project level, a file at the session level whose name contains "Take", and a
    // directory named like a take file that holds a JSON file; none of them may yield a take.
    root_.WriteFile("Demo/notes.txt", "stray");
    root_.WriteFile("Demo/1234/Takes.txt", "a file whose name contains Take");
    root_.WriteFile("Demo/1234/Take/" + std::string(kIdB) + ".json/inner.json", "{}");

    TakeQueryFactory factory;
    EXPECT_THAT(testing::TakeIds(testing::Run(root_.Path(), factory.Create())), ElementsAre(kIdA));
}

TEST_F(ExecuteQueryTest, TakeIdFilterAtDataLevel)
{
    testing::WriteTake(root_, "Demo", 1234, kIdA);
    testing::WriteTake(root_, "Demo", 1234, kIdB);

    TakeQueryFactory factory;
    // At the Data level, TakeIDPredicate compares the id read from the loaded take, so only kIdB
    // passes out of the two takes in the same session.
    factory.SetPredicate("Data", std::make_shared<TakeIDPredicate>(kIdB));
    EXPECT_THAT(testing::TakeIds(testing::Run(root_.Path(), factory.Create())), ElementsAre(kIdB));
}

class QueryValidationTest : public ::testing::Test
{
protected:
    // Validates against the root of the default schema, which is the schema Run starts from.
    bool Validate(const ComponentList& components)
    {
        return IsAValidQuery(GetDefaultSchema(), components.begin(), components.end());
    }

    // Records log output for the fixture's lifetime, so each test can assert the exact messages in
    // order.
    testing::LogRecorder log_;
};

TEST_F(QueryValidationTest, TakeQueryIsValid)
{
    EXPECT_TRUE(Validate(TakeQueryFactory().Create()));
    EXPECT_THAT(log_.Records(), IsEmpty());
}

TEST_F(QueryValidationTest, EmptyQuery)
{
    // The expected message includes a leading space and a trailing newline, and it is compared
    // exactly.
    EXPECT_FALSE(Validate({}));
    EXPECT_THAT(log_.Records(),
                ElementsAre(LogRecord{log::Level::Error, "Query", " No root or empty query\n"}));
}

TEST_F(QueryValidationTest, SchemaOtherThanRoot)
{
    const auto components = TakeQueryFactory().Create();
    // Starting from a child schema instead of the root gives the same error as an empty query.
    const Schema& project = *GetDefaultSchema().FindChild("Project");
    EXPECT_FALSE(IsAValidQuery(project, components.begin(), components.end()));
    EXPECT_THAT(log_.Records(),
                ElementsAre(LogRecord{log::Level::Error, "Query", " No root or empty query\n"}));
}

TEST_F(QueryValidationTest, UnknownLevel)
{
    // "Shot" is not a child of Project, so validation stops with a single record that names it.
    EXPECT_FALSE(Validate({Component{"Project", {}}, Component{"Shot", {}}}));
    EXPECT_THAT(log_.Records(), ElementsAre(LogRecord{log::Level::Error, "Query", " No schema named:Shot"}));
}

TEST_F(QueryValidationTest, NullPredicate)
{
    // A null predicate produces two records: the cause first, then the verdict for the level.
    EXPECT_FALSE(Validate({Component{"Project", {PredicatePtr()}}}));
    EXPECT_THAT(log_.Records(),
                ElementsAre(LogRecord{log::Level::Error, "Query", "Project has a null predicate"},
                            LogRecord{log::Level::Error, "Query", "Project is not valid"}));
}

TEST_F(QueryValidationTest, TakePredicateOnSampleBranch)
{
    // The plain QueryFactory builds the sample branch, whose Data level does not accept a take
    // predicate; the record names both the schema and the predicate type.
    QueryFactory factory;
    factory.SetPredicate("Data", std::make_shared<TakeIDPredicate>(kIdA));
    EXPECT_FALSE(Validate(factory.Create()));
    EXPECT_THAT(log_.Records(),
                ElementsAre(LogRecord{log::Level::Error, "Query", "Schema: Data Predicate: TakeIDPredicate"},
                            LogRecord{log::Level::Error, "Query", "Data is not valid"}));
}

} // namespace
} // namespace zu::dlvo::query
