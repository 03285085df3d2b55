// Stand-in host: the answers of the callback to each request, by the table's state.
#include <gtest/gtest.h>

#include <memory>

#include "host/callback.h"
#include "host_fixture.h"

namespace {

constexpr const char* TANYAO_WAIT = "222m567p345s66s78s";  // waits 3s and 6s (all simples) and 9s

// Each test builds its own table, so a phase or score changed in one never reaches the next.
std::unique_ptr<Table> make_table() {
    std::unique_ptr<Table> t(new Table);
    quiet_table(*t);
    return t;
}

MjWord ask(Table& t, int seat, MjWord code, MjWord p1, MjWord p2) { return answer_request(t, seat, code, p1, p2); }
template <typename T>
MjWord addr(T* p) {
    // The callback takes pointers as plain words, so a buffer passed this way must outlive the
    // call; a literal 0 stands for the null pointer in the error cases.
    return reinterpret_cast<MjWord>(p);
}

TEST(HostCallback, HandWithoutTheDrawnTile) {
    auto t = make_table();
    own_turn_with(*t, 1, TANYAO_WAIT, "1z");
    t->r.hand[1].meld_count = 0;
    HostTehai h;
    ask(*t, 1, HOST_GET_TEHAI, 0, addr(&h));
    EXPECT_EQ(h.count, 13);
    EXPECT_EQ(h.tiles[0], tile_of("2m"));
    EXPECT_EQ(h.tiles[12], tile_of("8s"));
    for (int k = 1; k < 13; ++k) EXPECT_LE(h.tiles[k - 1], h.tiles[k]);
    EXPECT_EQ(h.chi.count + h.pon.count + h.open_kan.count + h.closed_kan.count, 0);
}

TEST(HostCallback, ChiGivenByItsLowestTile) {
    auto t = make_table();
    t->r.hand[0] = hand_from("567p345s1z");
    // A Meld names its kind, its lowest tile, the tile called and the seat it came from. Here
    // 3-4-5m was made by calling 5m, and the list must still show 3m, not the called tile.
    t->r.hand[0].meld[0] = Meld{MELD_CHI, tile_of("3m"), tile_of("5m"), 3};
    t->r.hand[0].meld[1] = Meld{MELD_PON, tile_of("7z"), tile_of("7z"), 2};
    t->r.hand[0].meld_count = 2;
    HostTehai h;
    ask(*t, 0, HOST_GET_TEHAI, 0, addr(&h));
    EXPECT_EQ(h.count, 7);
    EXPECT_EQ(h.chi.count, 1);
    EXPECT_EQ(h.chi.tiles[0], tile_of("3m"));
    EXPECT_EQ(h.pon.count, 1);
    EXPECT_EQ(h.pon.tiles[0], tile_of("7z"));
}

TEST(HostCallback, AfterACallThirteenMinusThreeTilesListed) {
    // After a pon the seat holds 11 concealed tiles and has drawn none: the list holds the
    // lowest 10, as with a drawn tile, and the highest (East) is left for position 13.
    auto t = make_table();
    t->r.hand[0] = hand_from("567p345s66s78s1z");
    t->r.hand[0].meld[0] = Meld{MELD_PON, tile_of("2m"), tile_of("2m"), 3};
    t->r.hand[0].meld_count = 1;
    // Phase and actor are set by hand because own_turn_with would also give the seat a drawn tile,
    // which this case must lack.
    t->r.phase = Phase::OwnTurn;
    t->r.actor = 0;
    HostTehai h;
    ask(*t, 0, HOST_GET_TEHAI, 0, addr(&h));
    EXPECT_EQ(h.count, 10);
    EXPECT_EQ(h.tiles[9], tile_of("8s"));
    EXPECT_EQ(h.pon.count, 1);
}

TEST(HostCallback, OtherHandsOnlyAtRoundEnd) {
    auto t = make_table();
    own_turn_with(*t, 2, TANYAO_WAIT, "6s");  // seat 2 wins on its drawn 6s
    HostTehai h;
    ask(*t, 0, HOST_GET_TEHAI, 2, addr(&h));
    EXPECT_EQ(h.count, 0);
    t->r.phase = Phase::RoundEnd;
    ask(*t, 0, HOST_GET_TEHAI, 2, addr(&h));
    EXPECT_EQ(h.count, 13);  // the winner's hand without the winning tile
    int machi[34];
    // The 5s show that the callback writes all 34 entries: a tile that is no wait must come back
    // as 0 and not keep its old value.
    for (int& m : machi) m = 5;
    // The first word points at the hand just read, so seat 0 gets the waits of seat 2's tiles. 9s
    // counts as a wait although it has no scoring item: this answer is about shape alone.
    ask(*t, 0, HOST_GET_MACHI, addr(&h), addr(machi));
    for (int i = 0; i < 34; ++i)
        EXPECT_EQ(machi[i], i == tile_of("3s") || i == tile_of("6s") || i == tile_of("9s") ? 1 : 0) << i;
    // Players are counted from the asking seat, 0 to 3, so 4 is out of range and gives -1, as a
    // null buffer does.
    EXPECT_EQ(ask(*t, 0, HOST_GET_TEHAI, 4, addr(&h)), -1);
    EXPECT_EQ(ask(*t, 0, HOST_GET_TEHAI, 0, 0), -1);
}

TEST(HostCallback, DiscardsInOrderCalledOnesIncluded) {
    auto t = make_table();
    SeatHand& h = t->r.hand[3];
    const char* river[] = {"1z", "9m", "5p"};
    for (const char* r : river) h.river[h.river_count++] = tile_of(r);
    // The called 9m keeps its place in the list; the flag must not shorten it or move 5p forward.
    h.river_called[1] = true;
    std::int32_t out[HOST_SUTE_BUFFER] = {};
    // Seat 3 is player 1 of seat 2 and player 3 of seat 0.
    EXPECT_EQ(ask(*t, 2, HOST_GET_SUTE, 1 + HOST_SUTE_FLAG, addr(out)), 3);
    EXPECT_EQ(out[0], tile_of("1z"));
    EXPECT_EQ(out[1], tile_of("9m"));
    EXPECT_EQ(out[2], tile_of("5p"));
    EXPECT_EQ(ask(*t, 0, HOST_GET_SUTE, 3 + HOST_SUTE_FLAG, addr(out)), 3);
    EXPECT_EQ(ask(*t, 0, HOST_GET_SUTE, 0 + HOST_SUTE_FLAG, addr(out)), 0);
}

TEST(HostCallback, DoraTilesAndUnusedEntries) {
    auto t = make_table();  // indicator 1m, ura indicator 9p
    std::int32_t dora[HOST_DORA_BUFFER];
    // 0 lies inside the tile range 0 to 33, so an unused entry left at 0 would read as a tile; the
    // callback has to overwrite it with a larger number.
    for (std::int32_t& d : dora) d = 0;
    // This request takes its buffer in the first word. The dora stands at entry 0 and the ura dora
    // at entry 5, each the tile after its indicator, with 9p wrapping round to 1p.
    EXPECT_EQ(ask(*t, 0, HOST_GET_DORA, addr(dora), 0), 1);
    EXPECT_EQ(dora[0], tile_of("2m"));
    EXPECT_EQ(dora[5], tile_of("1p"));
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9, 10}) EXPECT_GT(dora[k], 33) << "entry " << k;
}

TEST(HostCallback, ScoresCountersAndTiles) {
    auto t = make_table();
    t->score[0] = 1000;
    t->score[1] = 2000;
    t->score[2] = 3000;
    t->score[3] = 4000;
    t->repeat = 2;
    t->deposits = 3;
    t->r.live_left = 17;
    EXPECT_EQ(ask(*t, 1, HOST_GET_SCORE, 0, 0), 2000);
    // Player 3 of seat 1 is seat (1 + 3) % 4 = 0, hence 1000; four different scores make a wrong
    // seat show.
    EXPECT_EQ(ask(*t, 1, HOST_GET_SCORE, 3, 0), 1000);
    EXPECT_EQ(ask(*t, 1, HOST_GET_REPEAT_COUNT, 0, 0), 2);
    EXPECT_EQ(ask(*t, 1, HOST_GET_DEPOSITS, 0, 0), 3);
    EXPECT_EQ(ask(*t, 1, HOST_GET_YAMA_LEFT, 0, 0), 17);
    EXPECT_EQ(ask(*t, 1, HOST_GET_SEEN_COUNT, tile_of("1m"), 0), 1);  // the indicator
    // At round end the counters of the round just played, before its settlement.
    t->r.phase = Phase::RoundEnd;
    t->r.end_repeat = 1;
    t->r.end_deposits = 4;
    EXPECT_EQ(ask(*t, 1, HOST_GET_REPEAT_COUNT, 0, 0), 1);
    EXPECT_EQ(ask(*t, 1, HOST_GET_DEPOSITS, 0, 0), 4);
}

TEST(HostCallback, WinByPhase) {
    auto t = make_table();
    own_turn_with(*t, 0, TANYAO_WAIT, "6s");
    EXPECT_EQ(ask(*t, 0, HOST_CAN_WIN, 0, tile_of("6s")), 1);
    // 40 is no tile; the answer is a plain no, 0, and not the -1 of a bad request.
    EXPECT_EQ(ask(*t, 0, HOST_CAN_WIN, 0, 40), 0);
    t->r.phase = Phase::RoundStart;
    EXPECT_EQ(ask(*t, 0, HOST_CAN_WIN, 0, tile_of("6s")), 0);

    auto u = make_table();
    u->r.hand[1] = hand_from(TANYAO_WAIT);
    discard_offered(*u, 0, "6s");
    EXPECT_EQ(ask(*u, 1, HOST_CAN_WIN, 0, tile_of("6s")), 1);
    EXPECT_EQ(ask(*u, 1, HOST_CAN_WIN, 0, tile_of("9s")), 0);  // not the tile offered
    int machi[34];
    ask(*u, 1, HOST_GET_MACHI, 0, addr(machi));
    EXPECT_EQ(machi[tile_of("6s")], 1);
    EXPECT_EQ(machi[tile_of("9s")], 1);
    EXPECT_EQ(machi[tile_of("7s")], 0);
}

TEST(HostCallback, UnknownAndNullRequests) {
    auto t = make_table();
    EXPECT_EQ(ask(*t, 0, 7, 0, 0), -1);
    EXPECT_EQ(ask(*t, 0, 8, 0, 0), -1);
    EXPECT_EQ(ask(*t, 0, 99, 0, 0), -1);
    EXPECT_EQ(ask(*t, 0, HOST_GET_DORA, 0, 0), -1);
    EXPECT_EQ(ask(*t, 0, HOST_GET_SUTE, HOST_SUTE_FLAG, 0), -1);
    EXPECT_EQ(ask(*t, 0, HOST_GET_MACHI, 0, 0), -1);
    EXPECT_EQ(ask(*t, 0, HOST_SAY, 0, 0), -1);
    // 34 and -1 lie just outside the tile range on either side; both give a count of 0 rather than
    // an error.
    EXPECT_EQ(ask(*t, 0, HOST_GET_SEEN_COUNT, 34, 0), 0);
    EXPECT_EQ(ask(*t, 0, HOST_GET_SEEN_COUNT, -1, 0), 0);
}

}  // namespace
