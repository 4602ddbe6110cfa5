#include "packages_fixture.h"

namespace sj::test {
namespace {

// A 4 m square: (0,0,0) -> (4,0,0) -> (4,0,4) -> (0,0,4), the corners children of the path.
class PathTest : public PackagesTest {
protected:
    PathTest() {
        GameObject& route = GameObject::Create("Route");
        path = &route.AddComponent<WaypointPath>();
        for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{4, 0, 0}, Vector3{4, 0, 4}, Vector3{0, 0, 4}}) {
            GameObject& w = GameObject::Create("Point");
            w.transform().SetParent(&route.transform(), false);
            w.transform().SetPosition(p);
        }
        boat = &GameObject::Create("Boat");
        boat->transform().SetPosition({10, 0, 10});
    }
    PathFollower& Follower(float speed) {
        PathFollower& f = boat->AddComponent<PathFollower>();
        f.path = path;
        f.speed = speed;
        return f;
    }
    Vector3 At() const { return boat->transform().position(); }
    WaypointPath* path = nullptr;
    GameObject* boat = nullptr;
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(PathTest, EndsOfTheRoute) {
    struct Case {
        PathFollower::EndOfPath end;
        Vector3 after;  // where it is after 14 m of travel (12 m to the last waypoint)
    };
    const Case cases[] = {
        {PathFollower::EndOfPath::Loop, {0, 0, 2}},      // closing the loop back to the first waypoint
        {PathFollower::EndOfPath::Stop, {0, 0, 4}},      // halts on the last waypoint
        {PathFollower::EndOfPath::PingPong, {2, 0, 4}},  // turned round and heading back
    };
    for (const Case& c : cases) {
        boat->transform().SetPosition({10, 0, 10});
        for (PathFollower* old : boat->GetComponents<PathFollower>()) Destroy(*old);
        Frames(1);
        PathFollower& f = Follower(8);  // 1 m a frame
        f.endOfPath = c.end;
        Frames(1);  // starts on the first waypoint, then a metre along
        ExpectNear(At(), {1, 0, 0});
        Frames(13);
        ExpectNear(At(), c.after);
        EXPECT_EQ(f.reachedEnd(), c.end == PathFollower::EndOfPath::Stop);
    }
}

TEST_F(PathTest, MoveToPathHeadsForTheNearestWaypointFirst) {
    boat->transform().SetPosition({4, 0, 7});
    PathFollower& f = Follower(8);
    f.moveToPath = true;
    f.turnSpeed = 1e6f;
    Frames(3);
    ExpectNear(At(), {4, 0, 4});  // came straight down to the third corner
    EXPECT_EQ(f.targetIndex(), 3);
    Frames(1);
    ExpectNear(At(), {3, 0, 4});
    // Facing where it goes.
    EXPECT_NEAR(boat->transform().forward().x, -1, 1e-3f);
}

TEST_F(PathTest, StopHaltsAndPlayResumesAndANewPathStartsOver) {
    PathFollower& f = Follower(8);
    Frames(2);
    ASSERT_TRUE(f.CallOperation("Stop"));
    Frames(5);
    ExpectNear(At(), {2, 0, 0});
    f.Play();
    Frames(1);
    ExpectNear(At(), {3, 0, 0});

    WaypointPath& other = GameObject::Create("Other").AddComponent<WaypointPath>();
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.transform().SetPosition({0, 5, 0});
    b.transform().SetPosition({0, 9, 0});
    other.waypoints = {&a.transform(), &b.transform()};
    f.path = &other;
    Frames(1);
    ExpectNear(At(), {0, 6, 0});
    // A waypoint destroyed under it drops out of the route instead of being chased.
    Destroy(b);
    Frames(3);
    ExpectNear(At(), {0, 5, 0});
}

TEST_F(PathTest, MissingOrEmptyPathsAreSkipped) {
    PathFollower& f = Follower(8);
    f.path = nullptr;
    Frames(2);
    ExpectNear(At(), {10, 0, 10});
    WaypointPath& empty = GameObject::Create("Empty").AddComponent<WaypointPath>();
    f.path = &empty;
    Frames(2);
    ExpectNear(At(), {10, 0, 10});
    SimplePathFollower& s = boat->AddComponent<SimplePathFollower>();
    s.path = &empty;
    s.currentIndex = 7;
    Frames(2);
    ExpectNear(At(), {10, 0, 10});
}

TEST_F(PathTest, SimpleFollowerWalksByIndex) {
    boat->transform().SetPosition({0, 0, 0});
    SimplePathFollower& s = boat->AddComponent<SimplePathFollower>();
    s.path = path;
    s.speed = 8;
    s.loop = false;
    s.currentIndex = 1;
    Frames(4);
    ExpectNear(At(), {4, 0, 0});
    EXPECT_EQ(s.currentIndex, 2);
    Frames(8);
    ExpectNear(At(), {0, 0, 4});
    EXPECT_EQ(s.currentIndex, 4);  // past the last: it stays put
    Frames(4);
    ExpectNear(At(), {0, 0, 4});

    s.loop = true;
    Frames(4);
    ExpectNear(At(), {0, 0, 0});  // wrapped to the first waypoint
    EXPECT_EQ(s.currentIndex, 1);
    s.Stop();
    Frames(2);
    ExpectNear(At(), {0, 0, 0});
}

}  // namespace
}  // namespace sj::test
