// Action bookkeeping through the export: events and their conversions, reach_sute, closed_hand, dealt_in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_host.h"

namespace {

using scripted::make_tehai;
using scripted::Table;

// "player/jun/kind/tile" of each used entry, for comparisons and failure messages.
std::vector<std::string> events_of(const PlayerState& ps) {
    std::vector<std::string> out;
    // The second bound keeps the loop inside the array even when a failing test leaves event_count
    // above EVENT_MAX.
    for (int e = 0; e < ps.event_count && e < EVENT_MAX; ++e) {
        const EventEntry& x = ps.events[e];
        // std::to_string promotes the one-byte fields to int, so a tile of 15 is written as "15"
        // and not as a character.
        out.push_back(std::to_string(x.player) + "/" + std::to_string(x.jun) + "/" + std::to_string(x.kind) + "/" +
                      std::to_string(x.hai));
    }
    return out;
}

using Events = std::vector<std::string>;

// A table after round start whose hand claims nothing (no waits, no pairs, no chi shapes).
struct QuietTable : Table {
    QuietTable() {
        // The suit tiles lie three apart (0, 3, 6 becomes 11, 14, 17) and the four honors differ,
        // so no discard can complete a pon or a chi with two of them.
        host.tehai[0] = make_tehai({0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 29, 31, 33});
        start_round();
    }
};

// The expected entry reads player 0, jun 5 from the host's discard count, kind 2 for a riichi
// still in its first go-around, and tile 15, the code of host index 4.
TEST(Action, OwnRiichi) {
    QuietTable table;
    table.host.sute_count[0] = 5;
    EXPECT_EQ(table.action(0, ACT_REACH | 4), REPLY_PASS);
    EXPECT_EQ(events_of(table.ps()), (Events{"0/5/2/15"}));
    EXPECT_EQ(table.ps().reach[0], 1);
    EXPECT_EQ(table.ps().reach_sute[4][0], 1);
    EXPECT_EQ(table.host.codes(), std::vector<MjWord>{HOST_GET_SUTE}) << "no claim on the own discard";
    // The player number is added to the flag, so for player 0 the flag stands alone; the next test
    // expects 2 + HOST_SUTE_FLAG for player 2.
    EXPECT_EQ(table.host.requests[0].p1, HOST_SUTE_FLAG);
}

TEST(Action, OtherPlayersRiichiAndItsFirstGoAround) {
    QuietTable table;
    table.host.sute_count[2] = 6;
    EXPECT_EQ(table.action(2, ACT_REACH | 10), REPLY_PASS);
    EXPECT_EQ(events_of(table.ps()), (Events{"2/6/2/22"}));
    EXPECT_EQ(table.ps().reach[2], 1);
    EXPECT_EQ(table.ps().reach_sute[10][2], 1);
    EXPECT_EQ(table.host.requests[0].p1, 2 + HOST_SUTE_FLAG);
    EXPECT_EQ(table.host.count(HOST_GET_TEHAI), 1) << "the claim decision is asked";

    table.action(3, ACT_SUTE | 11);  // another player's discard leaves the entry fresh
    EXPECT_EQ(events_of(table.ps()), (Events{"2/6/2/22"}));
    // reach_sute is indexed by tile, then by the player in riichi, not by the discarder: player
    // 3's discard counts for player 2 and not for player 3.
    EXPECT_EQ(table.ps().reach_sute[11][2], 1);
    EXPECT_EQ(table.ps().reach_sute[11][3], 0);
    table.action(2, ACT_SUTE | 12);  // that player's next plain discard ends it
    EXPECT_EQ(events_of(table.ps()), (Events{"2/6/1/22"}));
    EXPECT_EQ(table.ps().reach_sute[12][2], 1);
}

// With both bits in one action the entry is expected as kind 1 straight away, never seen as kind
// 2, and the tile is still counted once.
TEST(Action, RiichiWithItsDiscardBitEndsTheFirstGoAroundAtOnce) {
    QuietTable table;
    table.host.sute_count[1] = 3;
    table.action(1, ACT_REACH | ACT_SUTE | 27);
    EXPECT_EQ(events_of(table.ps()), (Events{"1/3/1/41"}));
    EXPECT_EQ(table.ps().reach_sute[27][1], 1);
}

// Calls and wins turn all kind 2 entries into kind 1, whoever acts. Another player's action also
// appends its own entry, while the own pon adds none.
TEST(Action, AnyActionWithoutDiscardEndsEveryFreshRiichi) {
    const struct {
        const char* name;
        std::int32_t player, act;
        Events events;
    } cases[] = {
        {"chi of player 3", 3, ACT_CHI_MID | 13, {"1/2/1/41", "2/4/1/44", "3/7/3/25"}},
        {"own pon", 0, ACT_PON | 13, {"1/2/1/41", "2/4/1/44"}},
        {"ron of player 2 on player 1", 2, ACT_RON | 13, {"1/2/1/41", "2/4/1/44", "2/4/0/25"}},
        {"closed kan of player 1", 1, ACT_CLOSED_KAN | 13, {"1/2/1/41", "2/4/1/44", "1/2/5/25"}},
    };
    for (const auto& c : cases) {
        QuietTable table;
        table.host.sute_count[1] = 2;
        table.host.sute_count[2] = 4;
        table.host.sute_count[3] = 7;
        table.action(1, ACT_REACH | 27);
        table.action(2, ACT_REACH | 30);
        // Also shows that a second riichi leaves the first one fresh; without two kind 2 entries
        // the conversion below would prove nothing.
        ASSERT_EQ(events_of(table.ps()), (Events{"1/2/2/41", "2/4/2/44"}));
        // The last argument is the player whose tile is taken. The ron names player 1, because 0
        // would make it a win on the own discard.
        table.action(c.player, c.act, c.player == 2 ? 1 : 0);
        EXPECT_EQ(events_of(table.ps()), c.events) << c.name;
    }
}

TEST(Action, DiscardsWhileInRiichiAreCountedPerRiichiPlayer) {
    QuietTable table;
    table.action(3, ACT_SUTE | 5);
    for (int l = 0; l < 4; ++l) EXPECT_EQ(table.ps().reach_sute[5][l], 0) << "nobody in riichi";
    // The riichi tile counts for its own declarer at once: tile 6 only for player 1, then tile 7
    // for players 1 and 3, since both are in riichi by then.
    table.action(1, ACT_REACH | 6);
    table.action(3, ACT_REACH | 7);
    table.action(2, ACT_SUTE | 8);
    table.action(2, ACT_SUTE | 8);
    EXPECT_EQ(table.ps().reach_sute[6][1], 1);
    EXPECT_EQ(table.ps().reach_sute[6][3], 0);
    EXPECT_EQ(table.ps().reach_sute[7][1], 1);
    EXPECT_EQ(table.ps().reach_sute[7][3], 1);
    EXPECT_EQ(table.ps().reach_sute[8][1], 2);
    EXPECT_EQ(table.ps().reach_sute[8][3], 2);
    EXPECT_EQ(table.ps().reach_sute[8][0], 0);
    EXPECT_EQ(table.ps().reach_sute[8][2], 0);
}

// Only the closed kan leaves closed_hand at 1. Each case needs a new table because an earlier call
// would already have opened the hand.
TEST(Action, OwnCallsOpenTheHand) {
    const struct {
        std::int32_t act;
        std::int32_t closed;
    } cases[] = {
        {ACT_PON | 4, 0},     {ACT_CHI_LOW | 4, 0},  {ACT_CHI_HIGH | 4, 0},
        {ACT_CHI_MID | 4, 0}, {ACT_OPEN_KAN | 4, 0}, {ACT_CLOSED_KAN | 4, 1},
    };
    for (const auto& c : cases) {
        QuietTable table;
        EXPECT_EQ(table.action(0, c.act), REPLY_PASS);
        EXPECT_EQ(table.ps().closed_hand, c.closed) << std::hex << c.act;
        EXPECT_EQ(table.ps().event_count, 0) << "own calls are not listed";
    }
}

// The two combined codes fix the precedence: a closed kan or chi bit wins over the pon bit. A ron
// is listed too, with kind EV_NONE.
TEST(Action, OthersCallsAreListedByKind) {
    const struct {
        std::int32_t act;
        int kind;
    } cases[] = {
        {ACT_PON | 4, EV_PON},
        {ACT_CHI_LOW | 4, EV_CHI},
        {ACT_CHI_HIGH | 4, EV_CHI},
        {ACT_CHI_MID | 4, EV_CHI},
        {ACT_OPEN_KAN | 4, EV_OPEN_KAN},
        {ACT_CLOSED_KAN | 4, EV_CLOSED_KAN},
        {ACT_PON | ACT_CLOSED_KAN | 4, EV_CLOSED_KAN},
        {ACT_PON | ACT_CHI_LOW | 4, EV_CHI},
        {ACT_RON | 4, EV_NONE},
    };
    for (const auto& c : cases) {
        QuietTable table;
        table.host.sute_count[1] = 9;
        table.action(1, c.act, 2);
        EXPECT_EQ(events_of(table.ps()), (Events{"1/9/" + std::to_string(c.kind) + "/15"})) << std::hex << c.act;
    }
}

TEST(Action, RonOnTheOwnDiscard) {
    QuietTable table;
    table.host.sute_count[2] = 8;
    // A wait on the discarded tile and the host's consent to a win are set up, so the missing
    // claim request comes from the tile being the own discard.
    table.host.machi[4] = 1;
    table.host.can_win = 1;
    EXPECT_EQ(table.action(2, ACT_RON | 4, 0), REPLY_PASS);
    EXPECT_EQ(table.ps().dealt_in, 1);
    EXPECT_EQ(events_of(table.ps()), (Events{"2/8/0/15"}));
    EXPECT_EQ(table.host.codes(), std::vector<MjWord>{HOST_GET_SUTE}) << "no claim decision";
}

TEST(Action, RonOnAThirdPlayersDiscardAsksTheClaim) {
    QuietTable table;
    table.host.sute_count[2] = 8;
    // Discarder 1 is neither the winner nor player 0, so dealt_in stays 0 and the hand is fetched
    // for a claim on the same tile.
    EXPECT_EQ(table.action(2, ACT_RON | 4, 1), REPLY_PASS);
    EXPECT_EQ(table.ps().dealt_in, 0);
    EXPECT_EQ(events_of(table.ps()), (Events{"2/8/0/15"}));
    EXPECT_EQ(table.host.count(HOST_GET_TEHAI), 1);
}

TEST(Action, TheListKeepsItsFirstSixteenEntries) {
    QuietTable table;
    // Three pons more than the list holds. jun and tile both follow k, so a surviving entry shows
    // which action wrote it, and an overwritten or shifted one would not match.
    for (int k = 0; k < EVENT_MAX + 3; ++k) {
        table.host.sute_count[1] = k;
        table.action(1, ACT_PON | (k % 30));
    }
    EXPECT_EQ(table.ps().event_count, EVENT_MAX);
    for (int k = 0; k < EVENT_MAX; ++k) {
        EXPECT_EQ(table.ps().events[k].jun, k);
        EXPECT_EQ(table.ps().events[k].hai, hai_from_host(k % 30));
    }
    EXPECT_TRUE(table.inst.guards_intact());
}

}  // namespace
