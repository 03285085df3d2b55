// Stand-in host: seen counts, furiten, wins, riichi, nine kinds, claims and their priority.
#include <gtest/gtest.h>

#include <memory>

#include "host/rules.h"
#include "host_fixture.h"

namespace {

std::unique_ptr<Table> make_table() {
    std::unique_ptr<Table> t(new Table);
    quiet_table(*t);
    return t;
}

TEST(HostSeen, DiscardsCallsAndIndicatorOnce) {
    auto t = make_table();
    RoundState& r = t->r;
    r.hand[0] = hand_from("5m");
    r.hand[1].river[0] = tile_of("5m");
    r.hand[1].river[1] = tile_of("7p");
    r.hand[1].river_called[1] = true;  // the 7p went into P2's pon
    r.hand[1].river_count = 2;
    // The called 7p is in two records, P1's river and this pon. The pon counts all three tiles, so
    // the river entry flagged as called has to be skipped or the answer would be 4.
    r.hand[2].meld[0] = Meld{MELD_PON, tile_of("7p"), tile_of("7p"), 1};
    r.hand[2].meld_count = 1;
    // The meld stores 3m as its lowest tile; counting has to spread it over 3m, 4m and 5m, which
    // gives the second visible 5m.
    r.hand[3].meld[0] = Meld{MELD_CHI, tile_of("3m"), tile_of("4m"), 2};
    r.hand[3].meld_count = 1;
    r.hand[3].count[tile_of("5m")] = 1;  // concealed elsewhere: never visible
    const struct {
        const char* tile;
        int seen;
    } cases[] = {
        {"5m", 2},             // P1's discard and the 5m of P3's chi; P0's own copy not counted
        {"7p", 3},             // the pon, its called discard counted once
        {"3m", 1}, {"1m", 1},  // the dora indicator
        {"9s", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(seen_count(r, 0, tile_of(c.tile)), c.seen) << c.tile;
}

// 222m 567p 345s 66s 78s: waits 3s and 6s (all simples) and 9s (no scoring item without riichi).
constexpr const char* TANYAO_WAIT = "222m567p345s66s78s";

TEST(HostFuriten, RonTable) {
    const struct {
        const char* name;
        const char* tile;
        // Furiten looks at all the waits, not just the offered tile: an old 9s blocks a ron on 6s,
        // though 9s itself would score nothing.
        const char* own_discard;  // nullptr: none
        // These two flags and an own discard among the waits are three separate sources of
        // furiten, each enough to stop a ron.
        bool temp, riichi_furiten;
        // Checked apart, because a ron can fail without furiten: 9s completes the hand with no
        // scoring item, and 5s does not complete it.
        bool furiten, ron;
    } cases[] = {
        {"scoring wait", "6s", nullptr, false, false, false, true},
        {"wait without a scoring item", "9s", nullptr, false, false, false, false},
        {"no wait", "5s", nullptr, false, false, false, false},
        {"own discard among the waits", "6s", "9s", false, false, true, false},
        {"own discard not a wait", "6s", "1z", false, false, false, true},
        {"missed-tile furiten", "6s", nullptr, true, false, true, false},
        {"riichi furiten", "6s", nullptr, false, true, true, false},
    };
    for (const auto& c : cases) {
        auto t = make_table();
        SeatHand& h = t->r.hand[2];
        // This assignment replaces the whole seat record, so discards and furiten flags are set
        // after it; set before, they would be lost.
        h = hand_from(TANYAO_WAIT);
        if (c.own_discard) {
            h.river[0] = tile_of(c.own_discard);
            h.river_count = 1;
        }
        h.temp_furiten = c.temp;
        h.riichi_furiten = c.riichi_furiten;
        discard_offered(*t, 1, c.tile);
        EXPECT_EQ(can_ron(*t, 2, tile_of(c.tile)), c.ron) << c.name;
        EXPECT_EQ(is_furiten(h), c.furiten) << c.name;
    }
}

TEST(HostFuriten, RonNeedsTheOfferedDiscard) {
    auto t = make_table();
    t->r.hand[2] = hand_from(TANYAO_WAIT);
    discard_offered(*t, 1, "6s");
    EXPECT_FALSE(can_ron(*t, 1, tile_of("6s")));  // the discarder itself
    EXPECT_FALSE(can_ron(*t, 2, tile_of("9s")));  // another tile than the one offered
    t->r.claimable = false;                       // a call or a win: nothing to claim
    EXPECT_FALSE(can_ron(*t, 2, tile_of("6s")));
}

TEST(HostWin, SelfDrawOnlyOnTheDrawnTile) {
    auto t = make_table();
    own_turn_with(*t, 0, TANYAO_WAIT, "6s");
    EXPECT_TRUE(can_tsumo(*t, 0, tile_of("6s")));
    // 9s is a wait of this hand but was not drawn, so naming it gives no win.
    EXPECT_FALSE(can_tsumo(*t, 0, tile_of("9s")));
    EXPECT_FALSE(can_tsumo(*t, 1, tile_of("6s")));
    t->r.phase = Phase::Action;
    EXPECT_FALSE(can_tsumo(*t, 0, tile_of("6s")));
}

TEST(HostRiichi, Table) {
    const struct {
        const char* name;
        // The hand is tested without this tile: dropping 1z leaves waits on 3s, 6s and 9s, while
        // dropping 2m breaks the triplet and leaves none.
        const char* discard;
        int score, live;
        bool called, already;
        bool ok;
    } cases[] = {
        {"tenpai after the discard", "1z", 25000, 70, false, false, true},
        {"exactly 1000 points and four tiles", "1z", 1000, 4, false, false, true},
        {"not tenpai after the discard", "2m", 25000, 70, false, false, false},
        {"below 1000 points", "1z", 900, 70, false, false, false},
        {"three live tiles", "1z", 25000, 3, false, false, false},
        {"open hand", "1z", 25000, 70, true, false, false},
        {"already in riichi", "1z", 25000, 70, false, true, false},
        {"tile not held", "9p", 25000, 70, false, false, false},
    };
    for (const auto& c : cases) {
        auto t = make_table();
        // The open case keeps the same waits: ten concealed tiles plus a pon of 2m replace the
        // closed 222m, so it is the call alone that makes riichi fail.
        own_turn_with(*t, 0, c.called ? "567p345s66s78s" : TANYAO_WAIT, "1z");
        if (c.called) {
            t->r.hand[0].meld[0] = Meld{MELD_PON, tile_of("2m"), tile_of("2m"), 3};
            t->r.hand[0].meld_count = 1;
        }
        t->score[0] = c.score;
        t->r.live_left = c.live;
        t->r.hand[0].riichi = c.already;
        EXPECT_EQ(can_riichi(*t, 0, tile_of(c.discard)), c.ok) << c.name;
    }
}

TEST(HostNineKinds, Table) {
    // 1m 9m 1p 9p 1s East South West: eight kinds among the 13 dealt tiles.
    constexpr const char* HAND = "19m19p1s123z2468m5p";
    const struct {
        const char* name;
        // Kinds are counted, not tiles: 4z makes nine kinds, while a second 1z makes nine such
        // tiles of eight kinds.
        const char* drawn;
        bool called, second_draw;
        bool ok;
    } cases[] = {
        {"ninth kind drawn", "4z", false, false, true},
        {"a simple drawn: eight kinds", "3m", false, false, false},
        {"a ninth copy of a held kind: eight kinds", "1z", false, false, false},
        {"a call was made", "4z", true, false, false},
        {"not the first draw", "4z", false, true, false},
    };
    for (const auto& c : cases) {
        auto t = make_table();
        own_turn_with(*t, 1, HAND, c.drawn);
        // call_made belongs to the round and not to a seat, so this seat is refused though it has
        // no meld itself.
        t->r.call_made = c.called;
        if (c.second_draw) {
            t->r.hand[1].river[0] = tile_of("7p");
            t->r.hand[1].river_count = 1;
        }
        EXPECT_EQ(can_abort_nine(*t, 1), c.ok) << c.name;
    }
}

TEST(HostClaims, PonAndChi) {
    const struct {
        const char* name;
        int seat;
        // Runs stay within one suit: high on a one and low on a nine would reach past its ends,
        // and honours form no runs.
        const char* tile;
        // Any other value is a chi reply word, which says where the called tile stands: low on 1p
        // takes 2-3p, mid on 4m takes 3m and 5m, high on 9s takes 7-8s.
        int shape;  // 0 = pon
        int live;
        bool riichi;
        bool ok;
    } cases[] = {
        {"pon with two copies", 2, "5m", 0, 70, false, true},
        {"pon with one copy", 2, "7m", 0, 70, false, false},
        {"pon in riichi", 2, "5m", 0, 70, true, false},
        {"no call on the last tile", 2, "5m", 0, 0, false, false},
        {"chi from the left player", 1, "4m", REPLY_CHI_MID, 70, false, true},
        {"chi from the player opposite", 2, "4m", REPLY_CHI_MID, 70, false, false},
        {"chi low on a one", 1, "1p", REPLY_CHI_LOW, 70, false, true},
        {"chi high on a one", 1, "1p", REPLY_CHI_HIGH, 70, false, false},
        {"chi high on a nine", 1, "9s", REPLY_CHI_HIGH, 70, false, true},
        {"chi low on a nine", 1, "9s", REPLY_CHI_LOW, 70, false, false},
        {"chi on an honour", 1, "1z", REPLY_CHI_LOW, 70, false, false},
        {"chi without the tiles", 1, "6p", REPLY_CHI_MID, 70, false, false},
    };
    for (const auto& c : cases) {
        auto t = make_table();
        t->r.hand[c.seat] = hand_from("3557m23p78s1z");  // 13 tiles with 4 gaps for the cases
        t->r.hand[c.seat].count[tile_of("1z")] = 2;
        t->r.hand[c.seat].riichi = c.riichi;
        t->r.live_left = c.live;
        // Seat 0 discards, so seat 1 is the next seat and may chi; seat 2 is given the same tiles
        // and may pon but not chi.
        discard_offered(*t, 0, c.tile);
        const bool got =
            c.shape == 0 ? can_pon(*t, c.seat, tile_of(c.tile)) : can_chi(*t, c.seat, tile_of(c.tile), c.shape);
        EXPECT_EQ(got, c.ok) << c.name;
    }
}

TEST(HostClaims, PriorityRonNearestThenPonThenChi) {
    const struct {
        const char* name;
        // Among equal claims the seats are tried in turn order from the one after the actor. After
        // seat 3 that is 0, 1, 2, so seat 1 comes before seat 2.
        int actor;
        // One entry for each seat, 0 for no claim. The kind of claim comes first and distance
        // second: a ron three seats away beats a pon from the next seat.
        MjWord claims[SEATS];
        int seat;
        MjWord reply;
    } cases[] = {
        {"nobody", 0, {0, 0, 0, 0}, NO_TILE, REPLY_PASS},
        {"two rons: the next seat", 0, {0, REPLY_RON, 0, REPLY_RON}, 1, REPLY_RON},
        {"two rons after seat 2: seat 3", 2, {0, REPLY_RON, 0, REPLY_RON}, 3, REPLY_RON},
        {"two rons after seat 3: seat 1 before seat 2", 3, {0, REPLY_RON, REPLY_RON, 0}, 1, REPLY_RON},
        {"ron over an earlier pon", 0, {0, REPLY_PON, 0, REPLY_RON}, 3, REPLY_RON},
        {"pon over chi", 0, {0, REPLY_CHI_LOW, REPLY_PON, 0}, 2, REPLY_PON},
        {"chi alone", 3, {REPLY_CHI_HIGH, 0, 0, 0}, 0, REPLY_CHI_HIGH},
    };
    for (const auto& c : cases) {
        // No case expects -1, so granted_claim must write the reply itself, REPLY_PASS included
        // when nobody claims.
        MjWord reply = -1;
        EXPECT_EQ(granted_claim(c.actor, c.claims, reply), c.seat) << c.name;
        EXPECT_EQ(reply, c.reply) << c.name;
    }
}

}  // namespace
