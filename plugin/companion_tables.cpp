// The engine's companion tables built from the host's answers: dora, visible copies, discards, horizon.
#include "plugin/companion_tables.h"

#include "engine/tile.h"
#include "plugin/agent_values.h"
#include "plugin/host_query.h"

namespace {

// Turns the host's answers into the tables the engine reads. The queries prefill their buffers and
// hold the returned counts to a range, so the loops that follow run on bounded numbers.
// build_engine_inputs joins the parts for one decision; it relies on ps->tehai_count being
// current, because build_mei adds the own copies to those the host reports as seen.
std::int32_t clamp_to(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

Horizon turn_horizon(std::int32_t left) {
    Horizon h;
    // With 9 tiles left the turn is 60 / 4 = 15, the wall 62 and the draws 3; with 0 left the turn
    // is 17, so draws stays at 1 or more.
    h.turn = (YAMA_TURN_BASE - left) / 4;
    if (h.turn < TURN_FLOOR) h.turn = TURN_FLOOR;
    h.wall = AGENT_WALL_BASE - 4 * h.turn;
    h.draws = static_cast<std::int8_t>(AGENT_DRAW_BASE - h.turn);
    return h;
}

std::int32_t ask_dora(PlayerState* ps, std::int32_t (&dora)[HOST_DORA_BUFFER]) {
    for (std::int32_t& e : dora) e = HAI_INVALID;
    return clamp_to(ask_host(ps, HOST_GET_DORA, word_of(dora), 0), 0, DORA_MAX);
}

void build_dora_list(const std::int32_t (&dora)[HOST_DORA_BUFFER], DoraList* i8dora) {
    for (int k = 0; k < 2 * DORA_MAX; ++k) (*i8dora)[k + 1] = static_cast<std::int8_t>(hai_from_host(dora[k]));
}

std::int32_t ask_yama_left(PlayerState* ps) {
    const std::int32_t left = ask_host(ps, HOST_GET_YAMA_LEFT, 0, 0);
    return left < 0 ? 0 : left;
}

std::int32_t ask_sute(PlayerState* ps, std::int32_t player, std::int32_t (&sute)[HOST_SUTE_BUFFER]) {
    for (std::int32_t& e : sute) e = 0;
    return clamp_to(ask_host(ps, HOST_GET_SUTE, player + HOST_SUTE_FLAG, word_of(sute)), 0, SUTE_ROW_MAX);
}

void build_mei(PlayerState* ps, MeiTable* mei) {
    for (std::int8_t& c : mei->c) c = 0;
    for (std::int32_t i = 0; i < TILE_KINDS; ++i) {
        // The sum is 64 bits wide so that an extreme host answer cannot overflow before it is
        // clamped.
        const std::int64_t seen = ask_host(ps, HOST_GET_SEEN_COUNT, i, 0);
        const std::int64_t copies = seen + ps->tehai_count[i];
        (*mei)[hai_from_host(i)] =
            static_cast<std::int8_t>(copies < 0 ? 0 : (copies > COPIES_MAX ? COPIES_MAX : copies));
    }
}

void build_sute_table(PlayerState* ps, SuteTable* i8sute) {
    for (std::int8_t& e : i8sute->e) e = 0;
    const std::uint32_t own = static_cast<std::uint32_t>(ps->seat) & 3u;  // own_wind - 1
    for (std::int32_t j = 0; j < PLAYERS; ++j) {
        std::int32_t sute[HOST_SUTE_BUFFER];
        const std::int32_t n = ask_sute(ps, j, sute);
        // Rows go by seat wind, not by player: with own seat 2, player 3 lands in row 1. Entry 0
        // of each row stays 0.
        const std::int32_t row = static_cast<std::int32_t>((own + static_cast<std::uint32_t>(j)) % 4u);
        for (std::int32_t k = 0; k < n; ++k)
            (*i8sute)[row * SUTE_ROW_LEN + k + 1] = static_cast<std::int8_t>(hai_from_host(sute[k]));
    }
}

void build_engine_inputs(PlayerState* ps, const std::int32_t (&dora)[HOST_DORA_BUFFER], EngineInputs* in) {
    build_mei(ps, &in->mei);
    in->i8dora = DoraList{};
    build_dora_list(dora, &in->i8dora);
    in->left = ask_yama_left(ps);
    build_sute_table(ps, &in->i8sute);
}
