#pragma once
// The registrations behind an Event or a Subject, kept in a control block that Subscription
// handles link to weakly. Calling the listeners does not copy the list: entries live at stable
// addresses, a listener added while the list is being walked is appended past the walk's end,
// and one removed while walking is marked and skipped, then swept once the outermost walk ends.
#include "engine/core/Subscription.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Always owned by a shared_ptr (handles link to it weakly, and a walk keeps it alive).
template <class Handler>
class ListenerList final : public SubscriptionSource,
                           public std::enable_shared_from_this<ListenerList<Handler>> {
public:
    ListenerId Add(Handler handler) {
        ListenerId id = ++mNextId;
        mEntries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler)}));
        ++mLive;
        return id;
    }

    Subscription Subscribe(Handler handler) {
        ListenerId id = Add(std::move(handler));
        return Subscription(this->weak_from_this(), id);
    }

    void Unsubscribe(ListenerId id) override {
        auto it = std::find_if(mEntries.begin(), mEntries.end(),
                               [id](const auto& e) { return e->id == id; });
        if (it == mEntries.end()) return;
        Drop(it);
    }

    /// Removes every entry for which pred(handler) holds.
    template <class Pred>
    void RemoveIf(Pred pred) {
        for (auto it = mEntries.begin(); it != mEntries.end();) {
            if ((*it)->id != 0 && pred((*it)->handler))
                it = Drop(it);
            else
                ++it;
        }
    }

    void Clear() {
        if (mWalking == 0) {
            mEntries.clear();
        } else {
            for (auto& e : mEntries) e->id = 0;
            mSweep = true;
        }
        mLive = 0;
    }

    size_t Count() const { return mLive; }

    /// Calls call(handler) for every entry registered before the walk began and not removed
    /// since, in registration order. Exceptions from a listener end the walk and propagate.
    template <class Call>
    void Walk(Call&& call) {
        if (mLive == 0) return;
        // Keeps the block alive should a listener destroy the list's owner.
        auto keep = this->shared_from_this();
        struct Depth {
            ListenerList& list;
            explicit Depth(ListenerList& l) : list(l) { ++list.mWalking; }
            ~Depth() {
                if (--list.mWalking == 0 && list.mSweep) list.SweepRemoved();
            }
        } depth(*this);
        for (size_t i = 0, n = mEntries.size(); i < n; ++i) {
            Entry& entry = *mEntries[i];
            if (entry.id != 0) call(entry.handler);
        }
    }

private:
    struct Entry {
        ListenerId id;  // 0 once removed during a walk
        Handler handler;
    };
    using Entries = std::vector<std::unique_ptr<Entry>>;

    typename Entries::iterator Drop(typename Entries::iterator it) {
        --mLive;
        if (mWalking == 0) return mEntries.erase(it);
        // The handler may be the one running right now; it is freed by the sweep.
        (*it)->id = 0;
        mSweep = true;
        return it + 1;
    }

    void SweepRemoved() {
        mSweep = false;
        std::erase_if(mEntries, [](const auto& e) { return e->id == 0; });
    }

    Entries mEntries;
    ListenerId mNextId = 0;
    size_t mLive = 0;
    int mWalking = 0;
    bool mSweep = false;
};

}  // namespace engine
