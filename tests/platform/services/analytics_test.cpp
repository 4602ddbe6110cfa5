/*
 * Follows a dependency check from its start to its handler, frame by frame. A handler given to
 * ContinueWith must not run inside that call but on a later frame, and only once, whether the task
 * was still open or already completed when it was attached. The tests therefore attach, check that
 * nothing has run, and only then advance frames.
 */
#include "platform/core/log.h"
#include "services_fixture.h"

namespace sj::test {
namespace {

using ::testing::ElementsAre;

class StatusTable : public ServicesTest, public ::testing::WithParamInterface<DependencyStatus> {};

TEST_P(StatusTable, HandlerRunsOnceOnALaterFrameWithTheStatus) {
    Analytics::SetDependencyStatus(GetParam());
    std::vector<DependencyStatus> seen;
    DependencyTask task = Analytics::CheckAndFixDependenciesAsync();
    task.ContinueWith([&](DependencyStatus s) {
        seen.push_back(s);
        // The instance is requested only on Available, which is why IsUp below must be false for
        // the other two statuses.
        if (s == DependencyStatus::Available) Analytics::GetDefaultInstance();
    });
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_TRUE(seen.empty());
    Frames(5);
    EXPECT_THAT(seen, ElementsAre(GetParam()));
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(Analytics::IsUp(), GetParam() == DependencyStatus::Available);
}

INSTANTIATE_TEST_SUITE_P(Statuses, StatusTable,
                         ::testing::Values(DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                           DependencyStatus::UnavailableOther));

TEST_F(ServicesTest, ContinuationAttachedAfterTheCheckEndedStillRunsOnce) {
    DependencyTask task = Analytics::CheckAndFixDependenciesAsync();
    Frames(2);
    ASSERT_TRUE(task.IsCompleted());
    int runs = 0;
    task.ContinueWith([&](DependencyStatus) { ++runs; });
    // Even with the result already known, the handler is queued; code after ContinueWith can rely
    // on running first.
    EXPECT_EQ(runs, 0);
    Frames(3);
    EXPECT_EQ(runs, 1);
    DependencyTask{}.ContinueWith([&](DependencyStatus) { ++runs; });  // an empty task: nothing
    Frames(2);
    EXPECT_EQ(runs, 1);
}

TEST_F(ServicesTest, AnalyticsCallsAreRecordedAndStatusesHaveNames) {
    LogCapture log;
    Analytics::CheckAndFixDependenciesAsync();
    Analytics::GetDefaultInstance();
    // Calls are listed in the order made.
    EXPECT_THAT(Analytics::Calls(), ElementsAre("CheckAndFixDependenciesAsync", "GetDefaultInstance"));
    EXPECT_TRUE(log.HasLine("Analytics stand-in: up"));
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
    EXPECT_EQ(static_cast<int>(DependencyStatus::Available), 0);
}

}  // namespace
}  // namespace sj::test
