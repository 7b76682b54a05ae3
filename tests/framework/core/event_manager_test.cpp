/*
 * Adds handlers for an event type, broadcasts events and checks through a running total which
 * handlers were called.
 */
#include "framework/core/EventManager.h"

#include <gtest/gtest.h>

using Vornex::Mgrs::EventManager;
using Vornex::Mgrs::GameEvent;

namespace {

struct Scored : GameEvent {
    int points = 0;
};
// Adds no data, only a runtime type different from Scored.
struct BonusScored : Scored {};

struct Board {
    int total = 0;
    void OnScored(const Scored& e) { total += e.points; }
};

class EventManagerTest : public ::testing::Test {};

TEST_F(EventManagerTest, AHandlerIsAddedOnceAndRemovedByAnEqualOne) {
    Board board;
    EventManager::AddListener<Scored>({&board, &Board::OnScored});
    // A second equal handler is not added, so the total is 3 and not 6.
    EventManager::AddListener<Scored>({&board, &Board::OnScored});
    Scored e;
    e.points = 3;
    EventManager::Broadcast(e);
    EXPECT_EQ(board.total, 3);
    EventManager::RemoveListener<Scored>({&board, &Board::OnScored});
    EventManager::Broadcast(e);
    EXPECT_EQ(board.total, 3);
}

TEST_F(EventManagerTest, BroadcastGoesByTheExactRuntimeType) {
    Board board;
    EventManager::AddListener<Scored>({&board, &Board::OnScored});
    BonusScored bonus;
    bonus.points = 10;
    // Neither the reference's type, GameEvent, nor the base class Scored counts in the lookup.
    const GameEvent& asBase = bonus;
    EventManager::Broadcast(asBase);
    EXPECT_EQ(board.total, 0) << "BonusScored has no listeners of its own";
    // The Scored handler is still registered here, so only Clear explains the 0 below.
    EventManager::Clear();
    Scored plain;
    plain.points = 1;
    EventManager::Broadcast(plain);
    EXPECT_EQ(board.total, 0) << "cleared";
}

}  // namespace
