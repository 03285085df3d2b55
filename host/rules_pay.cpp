// Payments from basic points as the riichi rules pay them.
#include "host/rules_pay.h"

int round_up_100(int points) { return (points + 99) / 100 * 100; }

void win_payments(int value, int winner, int dealer, bool tsumo, int dealt_in, int repeat, int deposits,
                  int change[SEATS]) {
    for (int s = 0; s < SEATS; ++s) change[s] = 0;
    const bool dealer_wins = winner == dealer;
    // Base of the non-dealer table; the scorer's dealer value is 3/2 of it, an even number times 3.
    const int base = dealer_wins ? value * 2 / 3 : value;
    if (!tsumo) {
        const int pay = round_up_100(4 * value) + REPEAT_RON_BONUS * repeat;
        change[dealt_in] -= pay;
        change[winner] += pay;
    } else {
        for (int s = 0; s < SEATS; ++s) {
            if (s == winner) continue;
            const int share = dealer_wins || s == dealer ? 2 * base : base;
            const int pay = round_up_100(share) + REPEAT_TUMO_BONUS * repeat;
            change[s] -= pay;
            change[winner] += pay;
        }
    }
    change[winner] += RIICHI_DEPOSIT * deposits;
}

void tenpai_payments(const bool tenpai[SEATS], int change[SEATS]) {
    int ready = 0;
    for (int s = 0; s < SEATS; ++s) {
        change[s] = 0;
        if (tenpai[s]) ++ready;
    }
    if (ready == 0 || ready == SEATS) return;
    for (int s = 0; s < SEATS; ++s) change[s] = tenpai[s] ? TENPAI_POOL / ready : -TENPAI_POOL / (SEATS - ready);
}
