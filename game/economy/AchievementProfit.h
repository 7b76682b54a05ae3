#pragma once
// The claimed achievements' bonus as the floor prices read it. The achievements sit above the
// economy, so they lend it their sum and notify the subject here when a claim changes it; until
// they do, the bonus is 0, which is what a game without claimed achievements has.
#include "framework/core/Singleton.h"
#include "framework/core/Subject.h"

#include <functional>
#include <utility>

class AchievementProfit : public Singleton<AchievementProfit> {
public:
    using Source = std::function<float(int facID)>;

    /// Told whenever the bonus of some factory changes.
    Subject mSubject;

    void SetSource(Source source) { mSource = std::move(source); }
    float GetProfit(int facID) const { return mSource ? mSource(facID) : 0.0f; }

private:
    Source mSource;
};
