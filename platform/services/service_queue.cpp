#include "platform/services/service_queue.h"

#include <exception>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/ad_mediation.h"
#include "platform/services/analytics.h"
#include "platform/services/banner_ads.h"

namespace sj {
namespace {

struct Pending {
    double due;
    std::int64_t postedFrame;
    std::uint64_t seq;
    std::function<void()> fn;
};

struct QueueState {
    std::vector<Pending> items;
    std::uint64_t seq = 0;
    bool warnedNoEngine = false;
};

QueueState& Q() {
    static QueueState q;
    return q;
}

// Sums of frame times round; 2 s at 50 frames a second is 100 frames, not 101.
constexpr double kSlack = 1e-6;

}  // namespace

void ServiceQueue::Post(float delay, std::function<void()> notification) {
    Engine* engine = Engine::TryCurrent();
    if (!engine || engine->tearingDown()) {
        // Nothing would ever deliver it; say so once instead of piling up.
        if (!Q().warnedNoEngine) Log::Warning("Outside services: no running engine; a notification was dropped");
        Q().warnedNoEngine = true;
        return;
    }
    ServicesSystem::Of(*engine);
    const TimeState& t = engine->time();
    // Due times use unscaled time, and a negative delay counts as 0. The running number settles
    // ties, so equal due times keep their posting order.
    Q().items.push_back({t.unscaledTime + (delay > 0 ? delay : 0), t.frameCount, Q().seq++, std::move(notification)});
}

int ServiceQueue::Pending() { return static_cast<int>(Q().items.size()); }
void ServiceQueue::Clear() { Q().items.clear(); }

void ServicesSystem::DeliverNotifications() {
    const TimeState& t = Engine::Current().time();
    for (;;) {
        // Notifications posted by a handler in this pass wait for the next frame.
        std::vector<Pending>& items = Q().items;
        auto best = items.end();
        for (auto it = items.begin(); it != items.end(); ++it) {
            // Posted in frame 10 with no delay, an item is skipped for the rest of frame 10 and
            // can go out in frame 11. This also ends the loop when handlers keep posting.
            if (it->postedFrame >= t.frameCount || it->due > t.unscaledTime + kSlack) continue;
            if (best == items.end() || it->due < best->due || (it->due == best->due && it->seq < best->seq)) best = it;
        }
        if (best == items.end()) return;
        // The function is moved out and its entry erased before the call, because a handler may
        // post or clear and so change the list. For the same reason the search starts afresh each
        // time round.
        const std::function<void()> fn = std::move(best->fn);
        items.erase(best);
        try {
            fn();
        } catch (const std::exception& e) {
            // The failure is logged and the loop goes on, so one throwing handler doesn't hold
            // back the rest.
            Log::Error(std::string("Outside services: a notification handler failed: ") + e.what());
        } catch (...) {
            Log::Error("Outside services: a notification handler failed");
        }
    }
}

void ServicesSystem::Shutdown() {
    ServiceQueue::Clear();
    AdMediation::Reset();
    BannerAds::Reset();
    Analytics::Reset();
}

}  // namespace sj
