// The handlers with the real engine: answers whose form the engine's contract forces.
#include <gtest/gtest.h>

#include <algorithm>

#include "plugin/hand.h"
#include "scripted_host.h"

namespace {

using scripted::make_tehai;
using scripted::Table;

// 2 3 4 and 5 6 7 of the first suit, 3 4 5 of the second, 5 5 6 7 of the third: the 8 of the third
// suit completes an all-simples hand.
HostTehai ready_hand() { return make_tehai({1, 2, 3, 4, 5, 6, 11, 12, 13, 22, 22, 23, 24}); }

TEST(AgentWithEngine, ScoringHandTheHostDoesNotLetWinDiscardsTheDrawnTile) {
    Table table(false);
    table.host.tehai[0] = ready_hand();
    table.start_round();
    table.host.machi[25] = 1;
    table.host.machi[22] = 1;
    table.host.can_win = 0;
    EXPECT_EQ(table.own_turn(25), 0x10D);
    EXPECT_EQ(table.ps().engine_byte, 8) << "a win leaves the shanten 8";
}

TEST(AgentWithEngine, OwnActionWithoutDiscardNeverCalls) {
    Table table(false);
    table.host.tehai[0] = make_tehai({1, 2, 3, 4, 5, 6, 11, 12, 13, 31, 31, 23, 24});
    std::sort(table.host.tehai[0].tiles, table.host.tehai[0].tiles + 13);
    table.start_round();
    EXPECT_EQ(table.action(0, ACT_CLOSED_KAN | 31), REPLY_PASS);
}

TEST(AgentWithEngine, ReplyWordsHaveTheirForms) {
    Table table(false);
    table.host.tehai[0] = make_tehai({0, 1, 4, 9, 13, 14, 18, 22, 26, 27, 31, 31, 33});
    table.start_round(1);
    for (std::int32_t t : {31, 2, 27, 15}) {
        const MjWord reply = table.action(3, ACT_SUTE | t);
        EXPECT_TRUE(reply == REPLY_PASS || reply == REPLY_PON || reply == REPLY_CHI_LOW || reply == REPLY_CHI_HIGH ||
                    reply == REPLY_CHI_MID)
            << std::hex << reply;
        if (reply != REPLY_PASS) {
            EXPECT_NE(table.ps().planned_sute, t);
            EXPECT_GE(find_tehai_index(table.inst.ps(), table.ps().planned_sute, 0, 0), 0);
        }
    }
    for (std::int32_t drawn : {5, 30, 16}) {
        const MjWord reply = table.own_turn(drawn);
        EXPECT_TRUE((reply & ~0xF) == REPLY_SUTE || (reply & ~0xF) == REPLY_REACH) << std::hex << reply;
        EXPECT_LE(reply & 0xF, 13);
    }
}

// Instance memory that no round start has set yet may hold any engine byte; the engine takes it as
// its search limit, and its search stays bounded by the horizon's draws whatever the byte is.
TEST(AgentWithEngine, AnyEngineByteBeforeTheRoundStartGivesAReply) {
    const HostTehai hands[] = {
        make_tehai({0, 4, 8, 10, 13, 17, 19, 22, 26, 27, 29, 31, 33}),  // far from ready
        make_tehai({1, 2, 4, 6, 7, 10, 11, 15, 16, 20, 21, 24, 25}),    // one tile from ready
    };
    for (const HostTehai& hand : hands) {
        for (int byte : {-128, 127}) {
            Table table(false);  // the instance keeps its fill pattern: no game or round start
            table.host.tehai[0] = hand;
            table.ps().engine_byte = static_cast<std::int8_t>(byte);
            table.ps().reach[0] = 0;
            const MjWord reply = table.own_turn(16);
            EXPECT_TRUE((reply & ~0xF) == REPLY_SUTE || (reply & ~0xF) == REPLY_REACH)
                << std::hex << reply << " engine byte " << std::dec << byte;
            EXPECT_LE(reply & 0xF, 13) << "engine byte " << byte;
            EXPECT_TRUE(table.inst.guards_intact()) << "engine byte " << byte;
        }
    }
}

}  // namespace
