#pragma once
// A listener list. Invoke runs over a snapshot, so listeners may add or remove listeners while
// being called; such changes take effect from the next Invoke.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    ListenerId Add(Handler handler) {
        ListenerId id = ++mNextId;
        mListeners.push_back({id, std::move(handler)});
        return id;
    }
    /// Removes the listener added under id; unknown ids are ignored.
    void Remove(ListenerId id) {
        for (auto it = mListeners.begin(); it != mListeners.end(); ++it)
            if (it->id == id) {
                mListeners.erase(it);
                return;
            }
    }
    void Clear() { mListeners.clear(); }
    size_t Count() const { return mListeners.size(); }
    bool Empty() const { return mListeners.empty(); }

    void Invoke(Args... args) const {
        if (mListeners.empty()) return;
        auto snapshot = mListeners;
        for (auto& l : snapshot) l.handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Listener {
        ListenerId id;
        Handler handler;
    };
    std::vector<Listener> mListeners;
    ListenerId mNextId = 0;
};

}  // namespace engine
