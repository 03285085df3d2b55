// Stand-in host: checks of the reply words to an own turn and to a discard.
#include <gtest/gtest.h>

#include <memory>

#include "host/seat.h"
#include "host_fixture.h"

namespace {

constexpr const char* TANYAO_WAIT = "222m567p345s66s78s";  // waits 3s and 6s (all simples) and 9s

std::unique_ptr<Table> make_table() {
    std::unique_ptr<Table> t(new Table);
    quiet_table(*t);
    return t;
}

TEST(HostReplies, OwnTurn) {
    const struct {
        const char* name;
        const char* drawn;
        bool riichi;
        // A reply is one action bit or-ed with a position: 0 to 12 pick from the 13 sorted
        // concealed tiles and 13 is the drawn tile. No bit, two bits or -1, which has all bits
        // set, are refused.
        MjWord reply;
        bool valid;
        // A refused reply still yields a move: the decoder falls back to discarding the drawn
        // tile, so kind and tile are checked in the invalid cases as well.
        TurnKind kind;
        const char* tile;  // the discard, or the fallback's
    } cases[] = {
        {"drawn tile", "1z", false, REPLY_SUTE | 13, true, TurnKind::Discard, "1z"},
        {"first listed tile", "1z", false, REPLY_SUTE | 0, true, TurnKind::Discard, "2m"},
        {"last listed tile", "1z", false, REPLY_SUTE | 12, true, TurnKind::Discard, "8s"},
        {"position 14", "1z", false, REPLY_SUTE | 14, false, TurnKind::Discard, "1z"},
        {"riichi on the drawn tile", "1z", false, REPLY_REACH | 13, true, TurnKind::Riichi, "1z"},
        {"riichi that leaves no wait", "1z", false, REPLY_REACH | 0, false, TurnKind::Discard, "1z"},
        {"self-draw on a tile that does not win", "1z", false, REPLY_TUMO, false, TurnKind::Discard, "1z"},
        {"self-draw", "6s", false, REPLY_TUMO, true, TurnKind::Tsumo, "6s"},
        {"nine kinds with a good hand", "1z", false, REPLY_ABORT_NINE, false, TurnKind::Discard, "1z"},
        {"two reply bits", "1z", false, REPLY_SUTE | REPLY_REACH | 13, false, TurnKind::Discard, "1z"},
        {"no bits", "1z", false, 0, false, TurnKind::Discard, "1z"},
        {"minus one", "1z", false, -1, false, TurnKind::Discard, "1z"},
        {"a claim word", "1z", false, REPLY_RON, false, TurnKind::Discard, "1z"},
        {"riichi keeps its hand", "1z", true, REPLY_SUTE | 0, false, TurnKind::Discard, "1z"},
        {"riichi discards the drawn tile", "1z", true, REPLY_SUTE | 13, true, TurnKind::Discard, "1z"},
        {"second riichi", "1z", true, REPLY_REACH | 13, false, TurnKind::Discard, "1z"},
    };
    for (const auto& c : cases) {
        auto t = make_table();
        own_turn_with(*t, 0, TANYAO_WAIT, c.drawn);
        // In riichi just the drawn tile may be discarded, so position 0 is refused and 13
        // accepted.
        t->r.hand[0].riichi = c.riichi;
        // A fresh empty choice for each case, so nothing left from the one before can pass for a
        // result.
        TurnChoice out{};
        EXPECT_EQ(decode_turn_reply(*t, 0, c.reply, out), c.valid) << c.name;
        EXPECT_EQ(out.kind, c.kind) << c.name;
        EXPECT_EQ(out.tile, tile_of(c.tile)) << c.name;
    }
}

TEST(HostReplies, TurnAfterACall) {
    // 11 concealed tiles and a pon, no drawn tile: the host lists the lowest 10 (positions 0..9)
    // and the highest, 1z, stands in the drawn tile's place.
    const struct {
        const char* name;
        // Position 10 is one past the list and is refused, while 13 still names a tile. Self-draw,
        // riichi and nine kinds are refused on this open hand, and each falls back to discarding
        // 1z.
        MjWord reply;
        bool valid;
        const char* tile;  // the discard, or the fallback's
    } cases[] = {
        {"a listed tile", REPLY_SUTE | 9, true, "8s"},
        {"the first listed tile", REPLY_SUTE | 0, true, "5p"},
        {"the highest tile in the drawn tile's place", REPLY_SUTE | 13, true, "1z"},
        {"position 10", REPLY_SUTE | 10, false, "1z"},
        {"self-draw", REPLY_TUMO, false, "1z"},
        {"riichi", REPLY_REACH | 0, false, "1z"},
        {"nine kinds", REPLY_ABORT_NINE, false, "1z"},
    };
    for (const auto& c : cases) {
        auto t = make_table();
        t->r.hand[0] = hand_from("567p345s66s78s1z");
        t->r.hand[0].meld[0] = Meld{MELD_PON, tile_of("2m"), tile_of("2m"), 3};
        t->r.hand[0].meld_count = 1;
        t->r.phase = Phase::OwnTurn;
        t->r.actor = 0;
        TurnChoice out{};
        EXPECT_EQ(decode_turn_reply(*t, 0, c.reply, out), c.valid) << c.name;
        EXPECT_EQ(out.kind, TurnKind::Discard) << c.name;
        EXPECT_EQ(out.tile, tile_of(c.tile)) << c.name;
    }
}

TEST(HostReplies, Claims) {
    const struct {
        const char* name;
        int seat;
        // Seat 1 discards 6s. Seat 2 can win on it, has 66s for a pon, and can chi with 78s (6s
        // low), 57s (mid) or 45s (high); a third 6s for a kan is missing.
        MjWord reply;
        bool valid;
    } cases[] = {
        {"pass", 2, REPLY_PASS, true},
        {"ron", 2, REPLY_RON, true},
        {"pon", 2, REPLY_PON, true},
        {"chi low", 2, REPLY_CHI_LOW, true},
        {"chi mid", 2, REPLY_CHI_MID, true},
        {"chi high", 2, REPLY_CHI_HIGH, true},
        {"chi by the seat after next", 3, REPLY_CHI_LOW, false},
        {"ron without the hand", 3, REPLY_RON, false},
        {"kan", 2, REPLY_KAN, false},
        {"two bits", 2, REPLY_RON | REPLY_PON, false},
        {"an own-turn word", 2, REPLY_SUTE | 13, false},
    };
    for (const auto& c : cases) {
        auto t = make_table();
        t->r.hand[2] = hand_from(TANYAO_WAIT);
        // Seat 3 also holds 78s, so its chi fails because it is not the seat right after the
        // discarder, not for want of tiles.
        t->r.hand[3] = hand_from("78s123m456m789p1z");
        discard_offered(*t, 1, "6s");
        // claim_reply_valid gives a verdict and no fallback move, so the result is all there is to
        // check.
        EXPECT_EQ(claim_reply_valid(*t, c.seat, c.reply), c.valid) << c.name;
    }
}

}  // namespace

TEST(HostReplies, RiichiTheTableDoesNotAllow) {
    // A ready closed hand may not declare riichi with fewer than four live tiles or without the
    // deposit: the host refuses the declaration and takes the named tile as a plain discard.
    const struct {
        const char* name;
        // The limits are 1000 points and four live tiles: 900 and 3 each fall short while the
        // other value is ample.
        int score, live;
        // Two separate answers: the reply word is well formed, so it is valid even when the state
        // of the table turns the declaration down, and refused reports the latter.
        bool valid, refused;
        TurnKind kind;
    } cases[] = {
        {"enough tiles and points", 25000, 70, true, false, TurnKind::Riichi},
        {"three live tiles", 25000, 3, true, true, TurnKind::Discard},
        {"no deposit", 900, 70, true, true, TurnKind::Discard},
    };
    for (const auto& c : cases) {
        auto t = make_table();
        own_turn_with(*t, 0, TANYAO_WAIT, "1z");
        t->score[0] = c.score;
        t->r.live_left = c.live;
        TurnChoice out{};
        EXPECT_EQ(decode_turn_reply(*t, 0, REPLY_REACH | 13, out), c.valid) << c.name;
        EXPECT_EQ(out.riichi_refused, c.refused) << c.name;
        EXPECT_EQ(out.kind, c.kind) << c.name;
        // Position 13 names 1z in each case; a refusal changes the kind of the move, not its tile.
        EXPECT_EQ(out.tile, tile_of("1z")) << c.name;
    }
}
