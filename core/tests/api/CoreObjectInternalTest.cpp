/*
 * Tests core object internals that need the concrete DelvoAPI type or library-internal helpers. It
 * checks that an exception thrown inside a call still closes that call's scope. It also checks
 * that boolean preferences read back from the object's defaults, which outputs the logging
 * settings switch on, and how argument error messages are built from a name and a reason. The
 * fixture gives each test a temporary installation root and a default handler scope, so every core
 * object is made under a throwaway folder.
 */
#include "api/Arguments.h"
#include "api/DelvoAPI.h"
#include "api/LoggingSettings.h"
#include "error/Report.h"
#include "export/ExportMediaSourceTracks.h"
#include "log/Log.h"
#include "zu/testing/DefaultHandlerScope.h"
#include "zu/testing/InstallationRoot.h"
#include "zu/testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace zu::api
{
namespace
{
// A compound object that fails as soon as it is looked at.
class ThrowingCompound final : public containers::ICompoundObject
{
public:
    void Release() override {}
    const utility::TypeInfo& GetTypeInfo() const override
    {
        return utility::TypeInfoOf<containers::ICompoundObject>();
    }
    bool CopyFrom(const utility::IObject*) override { return false; }
    bool Equals(const utility::IObject*) const override { return false; }
    utility::IObject* NewInstance() const override { return nullptr; }
    // Every query method throws through Fail, so whichever one SetPreferences reads first ends the
    // call with std::runtime_error. Release, Clear and the copy methods return fixed values, so
    // the object can still be made and destroyed on the stack.
    bool IsEmpty() const override { Fail(); }
    std::uint32_t GetCount() const override { Fail(); }
    std::uint32_t GetTotalCount() const override { Fail(); }
    void Clear() override {}
    std::uint64_t Merge(const ICompoundObject*, bool) override { Fail(); }
    bool Set(const char*, const containers::ISharedTypelessObject*, bool) override { Fail(); }
    bool Has(const char*, const utility::TypeInfo*) const override { Fail(); }
    containers::ISharedTypelessObject* Get(const char*, const utility::TypeInfo*) override { Fail(); }
    containers::ISharedTypelessObject* Get(const char*, const utility::TypeInfo*) const override { Fail(); }
    bool Remove(const char*) override { Fail(); }
    void GetNames(const char**, std::uint32_t) const override { Fail(); }

private:
    // [[noreturn]] lets the non-void overrides above call this without a return statement.
    [[noreturn]] static void Fail() { throw std::runtime_error("looked at"); }
};

class CoreObjectInternal : public ::testing::Test
{
protected:
    // Uses the shared-pointer factory with a pipeline export driver; the object it returns is
    // downcast to DelvoAPI in a test below.
    static std::shared_ptr<IDelvoAPI> MakeCore()
    {
        return CreateDelvoAPIShared(std::make_shared<dlvo::exporter::PipelineExportDriver>());
    }

    zu::testing::TemporaryFolder root_;
    // Members are initialised in declaration order, so the folder exists before the root points at
    // it, and destroyed in reverse, so the root scope ends before the folder goes.
    zu::testing::ScopedInstallationRoot installation_{root_.Path()};
    zu::testing::DefaultHandlerScope defaultHandler_;
};

TEST_F(CoreObjectInternal, AnExceptionLeavingACallStillClosesItsScope)
{
    const std::shared_ptr<IDelvoAPI> api = MakeCore();
    ASSERT_NE(api, nullptr);
    // Comparing the reporter before and after the throwing call shows the call's scope put the
    // previous reporter back, even though SetPreferences left by exception.
    const auto before = error::GetErrorReporter();
    ThrowingCompound broken;
    EXPECT_THROW(api->SetPreferences(&broken, false), std::runtime_error);
    EXPECT_EQ(error::GetErrorReporter(), before);
    // The list is emptied again by the next call, so its depth went back to zero.
    api->ExportTake(nullptr, nullptr);
    // Exactly one record means ExportTake's own null-take error is all that is left of anything
    // the thrown call recorded.
    EXPECT_EQ(api->ErrorCount(), 1u);
}

TEST_F(CoreObjectInternal, ReadsBooleanPreferencesOfItsOwnObject)
{
    const std::shared_ptr<IDelvoAPI> api = MakeCore();
    ASSERT_NE(api, nullptr);
    // GetPreference belongs to the concrete class, not the interface; a reference dynamic_cast
    // throws std::bad_cast if the factory returned another type.
    const auto& core = dynamic_cast<const DelvoAPI&>(*api);
    EXPECT_TRUE(core.GetPreference<bool>("ExportCameraUSD"));
    EXPECT_FALSE(core.GetPreference<bool>("ExportPTSPointCloud"));
}

TEST(CoreLoggingSettings, KeepTheWebsocketOffAndOnTheLoopback)
{
    // Requesting Debug sets only the file output's level; the console stays capped at Warning, and
    // the websocket stays off with a single-thread endpoint on the loopback address.
    const dlvo::app::LogSettings settings = MakeLoggingSettings(log::Level::Debug);
    EXPECT_TRUE(settings.file.enabled);
    EXPECT_EQ(settings.file.maximumLevel, log::Level::Debug);
    EXPECT_TRUE(settings.console.enabled);
    EXPECT_EQ(settings.console.maximumLevel, log::Level::Warning);
    EXPECT_FALSE(settings.websocket.enabled);
    EXPECT_EQ(settings.endpoint.address, "127.0.0.1");
    EXPECT_EQ(settings.endpoint.port, 4000);
    EXPECT_EQ(settings.endpoint.threadCount, 1);
}

TEST(ArgumentError, LeavesOutEmptyParts)
{
    // An empty name drops the quoted name, and an empty reason drops the "because" clause. With
    // both empty, only "invalid argument" remains; for example, "size" with no reason gives
    // invalid argument "size".
    const struct
    {
        const char* name;
        const char* reason;
        const char* message;
    } cases[] = {
        {"take", "it is null", "invalid argument \"take\" because \"it is null\""},
        {"", "it is zero", "invalid argument because \"it is zero\""},
        {"size", "", "invalid argument \"size\""},
        {"", "", "invalid argument"},
    };
    for (const auto& entry : cases)
    {
        const error::Error record = MakeArgumentError(entry.name, entry.reason);
        // Whatever the parts, every argument error carries value 1 in the Generic category.
        EXPECT_EQ(record.value, 1);
        EXPECT_EQ(record.CategoryName(), "Generic");
        EXPECT_EQ(record.message, entry.message);
    }
}
} // namespace
} // namespace zu::api
