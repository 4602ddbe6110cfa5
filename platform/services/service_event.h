#pragma once
// A notification of an outside service: handlers are added in order and all run, in that order,
// each time the service raises it (on the main thread, from the engine's frame).
#include <functional>
#include <vector>

namespace sj {

template <class... Args>
class ServiceEvent {
public:
    using Handler = std::function<void(const Args&...)>;
    void Add(Handler h) {
        if (h) handlers_.push_back(std::move(h));
    }
    void Clear() { handlers_.clear(); }
    int Count() const { return static_cast<int>(handlers_.size()); }
    void Raise(const Args&... args) const {
        // A copy: a handler may subscribe another one, which runs from the next time on.
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& h : handlers) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace sj
