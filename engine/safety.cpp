// Safety valuation: how safe each concealed tile is against the opponents in riichi.
#include "engine/safety.h"

#include "engine/tile.h"

namespace {

constexpr int OPPONENT_FIRST = 1;  // player indices 1..3 are the opponents
constexpr int OPPONENT_LAST = 3;
constexpr int PLAYERS = 4;

constexpr int SAFE_ALL_VALUE = 400;    // known safe against one opponent
constexpr int OWN_DISCARD_SCAN = 30;   // entries of a row searched for the tile itself
constexpr int SUJI_DISCARD_SCAN = 32;  // entries of a row searched for the suji tile
constexpr int DORA_SCAN_LAST = 10;     // dora and ura-dora entries alike
constexpr int DORA_PENALTY = 272;
constexpr int THREAT_REACH = 400;
constexpr int THREAT_FIRST = 200;
constexpr int THREAT_DEALER = 200;

// Classes of one side of a suit tile (the shape that would wait on it from that side).
constexpr int SIDE_OPEN = 0;
constexpr int SIDE_WALL_ONE = 1;  // one of the two shape tiles has three copies visible
constexpr int SIDE_WALL_TWO = 2;  // both have three copies visible
constexpr int SIDE_CLOSED = 3;    // the side cannot wait on the tile

// What the event list says about one opponent.
struct Opponent {
    bool reach;        // has a riichi event
    bool first_round;  // its first go-around is still open
    std::int8_t jun;   // discard count at its (first) riichi event
    int wind;          // seat wind 1..4, also its discard row
    bool dealer;
};

int mod4(int x) { return ((x % PLAYERS) + PLAYERS) % PLAYERS; }

int digit_of(int code) { return ((code % 10) + 10) % 10; }

// Visible copies of a code; 0 for every value outside the table.
int visible(const MeiTable& mei, int code) {
    if (code < 0 || code >= CODE_TABLE_SIZE) return 0;
    return mei[code];
}

// Discards of the tile made while player p was in riichi (false for a byte that is no tile).
bool reach_discarded(const std::uint8_t (*reach_sute)[4], int code, int p) {
    if (reach_sute == nullptr) return false;
    const std::int32_t index = hai_to_host(code);
    if (index == HAI_INVALID) return false;
    return reach_sute[index][p] != 0;
}

// Entry (1-based) of the first occurrence of the code in the row of seat wind `wind`,
// scanning entries 1..last up to the first 0; 0 when it is not there.
int find_discard(const SuteTable& sute, int wind, int code, int last) {
    const int base = (wind - 1) * SUTE_ROW_LEN;
    for (int k = 1; k <= last; ++k) {
        const int at = base + k;
        if (at >= SUTE_TABLE_SIZE || sute[at] == 0) break;
        if (sute[at] == code) return k;
    }
    return 0;
}

bool is_value_honour(int t, const Opponent& op, int round_wind) {
    if (t >= 45 && t <= 47) return true;
    return t == WIND_CODE_BASE + op.wind || t == WIND_CODE_BASE + round_wind;
}

// The tile can be discarded without any risk against this opponent.
bool is_known_safe(int t, int p, const Opponent& op, const MeiTable& mei, const SuteTable& sute,
                   const std::uint8_t (*reach_sute)[4]) {
    if (reach_discarded(reach_sute, t, p)) return true;
    if (find_discard(sute, op.wind, t, OWN_DISCARD_SCAN) != 0) return true;
    if (t > WIND_CODE_BASE && visible(mei, t) == 4) {
        // A dead honour is safe once another terminal or honour kind is dead as well.
        for (int k = 1; k <= 13; ++k) {
            const int other = get_terminal_honour_hai(static_cast<std::int8_t>(k));
            if (other != t && visible(mei, other) == 4) return true;
        }
    }
    return false;
}

// Side class from the walls alone, when the closed tests did not apply.
int side_by_walls(const MeiTable& mei, int a, int b) {
    const int threes = (visible(mei, a) == 3 ? 1 : 0) + (visible(mei, b) == 3 ? 1 : 0);
    return threes == 2 ? SIDE_WALL_TWO : threes == 1 ? SIDE_WALL_ONE : SIDE_OPEN;
}

// A suji tile s (t-3 or t+3) closes the side when the opponent discarded it himself or
// while in riichi; *suji_at_reach is set when its first occurrence in his row is the
// discard right after his riichi count.
bool suji_closed(int s, int p, const Opponent& op, const SuteTable& sute, const std::uint8_t (*reach_sute)[4],
                 bool* suji_at_reach) {
    const int k = find_discard(sute, op.wind, s, SUJI_DISCARD_SCAN);
    if (k != 0) {
        if (k - 1 == op.jun) *suji_at_reach = true;
        return true;
    }
    return reach_discarded(reach_sute, s, p);
}

// Suji-and-wall value of a suit tile, with the terminal-and-wall addition.
int suit_value(int t, int p, const Opponent& op, int n_reach, const MeiTable& mei, const SuteTable& sute,
               const std::uint8_t (*reach_sute)[4]) {
    const int d = digit_of(t);
    bool j = false;

    int lower = SIDE_OPEN;
    if (d == 1 || d == 2 || visible(mei, t - 1) == 4 || visible(mei, t - 2) == 4) {
        lower = SIDE_CLOSED;
    } else if (d >= 4 && suji_closed(t - 3, p, op, sute, reach_sute, &j)) {
        lower = SIDE_CLOSED;
    } else {
        lower = side_by_walls(mei, t - 1, t - 2);
    }

    int upper = SIDE_OPEN;
    if (d == 8 || d == 9 || visible(mei, t + 1) == 4 || visible(mei, t + 2) == 4) {
        upper = SIDE_CLOSED;
    } else if (d <= 6 && suji_closed(t + 3, p, op, sute, reach_sute, &j)) {
        upper = SIDE_CLOSED;
    } else {
        upper = side_by_walls(mei, t + 1, t + 2);
    }

    const bool single = n_reach == 1;
    const bool closed_l = lower == SIDE_CLOSED;
    const bool closed_r = upper == SIDE_CLOSED;
    auto sides = [&](int a, int b) { return (lower == a && upper == b) || (lower == b && upper == a); };

    int v = 0;
    if (closed_l && closed_r) {
        // Both sides closed; a suji given by the riichi discard itself is trusted less.
        v = static_cast<int>((1 - 0.3 * (j ? 1 : 0)) * 272);
    } else if (single && sides(SIDE_CLOSED, SIDE_WALL_TWO)) {
        v = 217;
    } else if ((closed_l && d == 7) || (d == 3 && closed_r)) {
        v = 190;
    } else if (single && sides(SIDE_CLOSED, SIDE_WALL_ONE)) {
        v = 176;
    } else if (single && lower == SIDE_WALL_TWO && upper == SIDE_WALL_TWO) {
        v = 136;
    } else if (closed_l || closed_r) {
        v = 136;
    } else if (single && sides(SIDE_WALL_TWO, SIDE_WALL_ONE)) {
        v = 81;
    }

    // Terminals and tiles beside a wall are harder to wait on.
    const int below = visible(mei, t - 1);
    const int above = visible(mei, t + 1);
    if (d == 1 || d == 9) {
        v += 68;
    } else if (below == 4 || above == 4) {
        v += 68;
    } else if (below == 3 && above == 3) {
        v += n_reach == 1 ? 34 : n_reach == 2 ? 13 : 0;
    } else if (below == 3 || above == 3) {
        v += n_reach == 1 ? 20 : n_reach == 2 ? 6 : 0;
    }
    return v;
}

// Bonus for the visible copies of the tile itself.
int copies_value(int t, const Opponent& op, int round_wind, const MeiTable& mei) {
    const int seen = visible(mei, t);
    if (t < WIND_CODE_BASE) {
        return seen == 4 ? 60 : seen == 3 ? 30 : seen == 2 ? 12 : 0;
    }
    if (t == WIND_CODE_BASE) return 0;
    if (seen == 4) return is_value_honour(t, op, round_wind) ? 300 : 200;
    // With three or two copies the round wind alone counts as an ordinary honour.
    const bool value = (t >= 45 && t <= 47) || t == WIND_CODE_BASE + op.wind;
    if (seen == 3) return value ? 120 : 100;
    if (seen == 2) return value ? 60 : 40;
    return 0;
}

// Safety of tile t against opponent p, before the go-around and dealer factors.
int tile_value(int t, int p, const Opponent& op, int n_reach, int round_wind, const DoraList& dora, const MeiTable& mei,
               const SuteTable& sute, const std::uint8_t (*reach_sute)[4]) {
    if (is_known_safe(t, p, op, mei, sute, reach_sute)) return SAFE_ALL_VALUE;
    int v = 0;
    if (t < WIND_CODE_BASE) {
        v = suit_value(t, p, op, n_reach, mei, sute, reach_sute);
    } else if (t >= 41 && t <= 47) {
        v = is_value_honour(t, op, round_wind) ? 100 : 200;
    }
    v += copies_value(t, op, round_wind, mei);
    for (int k = DORA_FIRST; k <= DORA_SCAN_LAST && dora[k] != 0; ++k) {
        if (dora[k] == t) v -= DORA_PENALTY;
    }
    return v;
}

}  // namespace

void calc_safety(SafetyScore* out, const Haipai& haipai, const DoraList& dora, const MeiTable& mei,
                 const SuteTable& sute, const std::uint8_t (*reach_sute)[4], const EventEntry* events,
                 std::int32_t /*wall*/, std::int8_t /*draws*/) {
    if (out == nullptr) return;
    for (int i = 0; i < SAFETY_SIZE; ++i) (*out)[i] = 0;
    if (events == nullptr) return;

    const int own_wind = haipai[HP_OWN_WIND];
    Opponent ops[PLAYERS] = {};
    for (int p = OPPONENT_FIRST; p <= OPPONENT_LAST; ++p) {
        ops[p].wind = mod4(own_wind - 1 + p) + 1;
        ops[p].dealer = p == mod4(5 - own_wind);
    }

    // Riichi players from the event list.
    int n_reach = 0;
    for (int e = 0; e < EVENT_MAX && events[e].hai != 0; ++e) {
        const EventEntry& ev = events[e];
        if (ev.kind != EV_REACH_FIRST && ev.kind != EV_REACH) continue;
        if (ev.player != 0) ++n_reach;
        if (ev.player < OPPONENT_FIRST || ev.player > OPPONENT_LAST) continue;
        Opponent& op = ops[ev.player];
        if (!op.reach) {
            op.reach = true;
            op.jun = ev.jun;
        }
        if (ev.kind == EV_REACH_FIRST) op.first_round = true;
    }
    if (n_reach == 0) return;

    int slots = 14 - 3 * haipai[HP_MELD_COUNT];
    if (slots < 0) slots = 0;
    if (slots > HP_TILE_SLOTS) slots = HP_TILE_SLOTS;
    const int round_wind = haipai[HP_ROUND_WIND];

    for (int i = 1; i <= slots; ++i) {
        const int t = haipai[i];
        for (int p = OPPONENT_FIRST; p <= OPPONENT_LAST; ++p) {
            const Opponent& op = ops[p];
            if (!op.reach) continue;
            std::int32_t v = tile_value(t, p, op, n_reach, round_wind, dora, mei, sute, reach_sute);
            if (op.first_round) v = static_cast<std::int32_t>(v * 1.5);
            if (op.dealer) v = static_cast<std::int32_t>(v * 1.5);
            (*out)[i] += v;
            if (i == 1) {
                if (op.first_round) (*out)[SS_THREAT] += THREAT_FIRST;
                if (op.dealer) (*out)[SS_THREAT] += THREAT_DEALER;
                (*out)[SS_THREAT] += THREAT_REACH;
            }
        }
    }
}
