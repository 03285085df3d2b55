// Second half of the scoring: dora, red fives, ura-dora, han limits, fu rounding and basic points.
#include "engine/score_internal.h"
#include "engine/tile.h"

namespace {

constexpr std::int8_t TILE_BYTE_MIN = 10;  // tile codes lie above this
constexpr std::int32_t BASIC_CAP = 2000;   // basic points below 5 han never exceed the 5-han value

static_assert(DORA_TALLY_SIZE > 127, "every byte above TILE_BYTE_MIN is counted in the tally");

std::int32_t tallied(const DoraTally& tally, int value) {
    if (value >= 0 && value < DORA_TALLY_SIZE) return tally.n[value];
    std::int32_t n = 0;
    for (int k = tally.first; k < tally.first + tally.entries; ++k)
        if (pass_dora_hai((*tally.list)[k]) == value) ++n;
    return n;
}

// Dora of one group over every byte of the reading: a concealed tile 1, a chi holding it 1, a pon
// 3, a kan 4 (the tile byte and the type byte of the meld); an entry listed twice counts twice.
std::int32_t count_dora(const Decomposition& d, const DoraTally& tally) {
    std::int32_t count = 0;
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) {
        const std::int8_t b = d[i];
        const std::int8_t before = d[i - 1];
        if (b > TILE_BYTE_MIN)
            count += tally.n[b];  // 11..127: always counted
        else if (b == MELD_CHI)
            count += tallied(tally, before + 1) + tallied(tally, before + 2);
        else if (b == MELD_PON)
            count += 2 * tallied(tally, before);
        else if (b == MELD_OPEN_KAN || b == MELD_CLOSED_KAN)
            count += 3 * tallied(tally, before);
    }
    return count;
}

// Rounds fu up to a multiple of ten: 22 becomes 30, 30 stays 30, 122 becomes 130.
int round_fu(int fu) { return fu - (fu - 1) % 10 + 9; }

std::int32_t basic_points(std::int32_t han, int fu, bool seven_pairs) {
    if (han < 5) {
        const std::int32_t f = seven_pairs ? fu : round_fu(fu);
        std::int32_t p = f;
        for (std::int32_t i = 0; i < han + 2; ++i) p *= 2;
        return p >= BASIC_CAP ? BASIC_CAP : p;
    }
    // Rows tested in order, each later match replacing the earlier value.
    std::int32_t p = 0;
    if (han == 5) p = 2000;
    if (han > 5) p = 3000;
    if (han > 7) p = 4000;
    if (han > 10) p = 6000;
    if (han > 12) p = 8000;
    if (han == 200) p = 16000;
    if (han == 300) p = 24000;
    if (han == 400) p = 36000;
    // 600 han and more keep the value of the 500 row: never less than a smaller limit.
    if (han >= 500) p = 48000;
    return p;
}

}  // namespace

void tally_dora(DoraTally& tally, const DoraList& dora, int first, std::int8_t dora_extra) {
    for (std::int8_t& n : tally.n) n = 0;
    tally.list = &dora;
    tally.first = first;
    // A group holds at most DORA_MAX entries: a larger count never reads past the list.
    tally.entries = dora_extra + 1 < DORA_MAX ? dora_extra + 1 : DORA_MAX;
    for (int k = first; k < first + tally.entries; ++k) {
        const std::int8_t t = pass_dora_hai(dora[k]);
        if (t >= 0 && t < DORA_TALLY_SIZE) ++tally.n[t];
    }
}

void tally_dora_groups(DoraTallies& tallies, const DoraList& dora, std::int8_t dora_extra, bool ura) {
    tally_dora(tallies.dora, dora, DORA_FIRST, dora_extra);
    if (ura) tally_dora(tallies.ura, dora, URA_DORA_FIRST, dora_extra);
}

void score_limits(ScoreSheet& sheet, ScoreContext& c, const DoraTallies& tallies, ReadingDora& counted) {
    // No item, no win: dora never make a reading win.
    if (c.han <= 0) return;

    const Decomposition& d = *c.d;
    if (!counted.dora_counted) {
        counted.dora = count_dora(d, tallies.dora);
        counted.dora_counted = true;
    }
    sheet[ITEM_DORA] = counted.dora;
    c.han += counted.dora;
    c.han += c.red_five[0] + c.red_five[1] + c.red_five[2];
    if (c.reach_turn != 0) {
        if (!counted.ura_counted) {
            counted.ura = count_dora(d, tallies.ura);
            counted.ura_counted = true;
        }
        sheet[ITEM_URA_DORA] = counted.ura;
        c.han += counted.ura;
    }

    if (c.han > HAN_CAP && c.han < HAN_LIMIT) {
        c.han = HAN_CAP;
    } else if (c.han > HAN_LIMIT) {
        // Only the limit items (slots 31..41) stay with the cut total.
        c.han -= c.han % HAN_LIMIT;
        for (int i = SC_BASIC_POINTS; i <= ITEM_FULL_FLUSH; ++i) sheet[i] = 0;
        sheet[ITEM_DORA] = 0;
        sheet[ITEM_URA_DORA] = 0;
    }

    sheet[SC_FU_FINAL] = c.fu;
    sheet[SC_HAN] = c.han;
    std::int32_t points = basic_points(c.han, c.fu, c.seven_pairs);
    if (c.own_wind == 1) points = points * 3 / 2;
    sheet[SC_BASIC_POINTS] = points;
}
