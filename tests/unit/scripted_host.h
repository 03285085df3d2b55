// A scripted host and a scripted engine for driving the agent's handlers through the export in tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/types.h"
#include "engine/tile.h"
#include "plugin/dispatch.h"
#include "plugin/engine_call.h"
#include "plugin/interface.h"
#include "plugin/player_state.h"

namespace scripted {

// One request the module sent, as the callback saw it.
struct Request {
    MjWord code, p1, p2;
};

// Everything the host answers, and everything it was asked. Tests set the fields, send messages and
// look at `requests` and `said`.
struct Host {
    HostTehai tehai[4] = {};              // HOST_GET_TEHAI by player index (0 = the module)
    std::int32_t machi[TILE_KINDS] = {};  // HOST_GET_MACHI of the module's own hand
    std::int32_t sute[4][HOST_SUTE_BUFFER] = {};
    std::int32_t sute_count[4] = {};                  // HOST_GET_SUTE answers by player index
    std::int32_t sute_written[4] = {-1, -1, -1, -1};  // entries written, -1 = as many as answered (at most 32)
    std::int32_t dora[HOST_DORA_BUFFER - 1] = {};     // the ten entries the host writes
    std::int32_t dora_count = 1;
    std::int32_t dora_written = HOST_DORA_BUFFER - 1;  // entries the host writes
    std::int32_t score[4] = {25000, 25000, 25000, 25000};
    std::int32_t repeat_count = 0;
    std::int32_t deposits = 0;
    std::int32_t can_win = 0;
    std::int32_t can_abort_nine = 0;
    std::int32_t yama_left = 70;
    std::int32_t seen[TILE_KINDS] = {};

    MjWord instance = 0;  // the instance every request must carry
    bool wrong_instance = false;
    std::vector<Request> requests;
    std::vector<std::string> said;

    // Codes of the requests in order.
    std::vector<MjWord> codes() const {
        std::vector<MjWord> out;
        for (const Request& r : requests) out.push_back(r.code);
        return out;
    }
    // Number of requests with this code.
    int count(MjWord code) const {
        int n = 0;
        for (const Request& r : requests) n += r.code == code;
        return n;
    }
    void clear_log() {
        requests.clear();
        said.clear();
    }
};

inline Host*& current_host() {
    static Host* host = nullptr;
    return host;
}

inline MjWord ORVEK_STDCALL callback(MjWord instance, MjWord code, MjWord p1, MjWord p2) {
    Host& h = *current_host();
    if (instance != h.instance) h.wrong_instance = true;
    h.requests.push_back(Request{code, p1, p2});
    switch (code) {
        case HOST_GET_TEHAI: {
            const std::int32_t player = static_cast<std::int32_t>(p1);
            if (player >= 0 && player < 4)
                std::memcpy(reinterpret_cast<void*>(p2), &h.tehai[player], sizeof(HostTehai));
            return 0;
        }
        case HOST_GET_SUTE: {
            const std::int32_t player = static_cast<std::int32_t>(p1 - HOST_SUTE_FLAG);
            if (player < 0 || player >= 4) return 0;
            std::int32_t n = h.sute_written[player] >= 0 ? h.sute_written[player] : h.sute_count[player];
            if (n > HOST_SUTE_BUFFER) n = HOST_SUTE_BUFFER;
            auto* out = reinterpret_cast<std::int32_t*>(p2);
            for (std::int32_t k = 0; k < n; ++k) out[k] = h.sute[player][k];
            return h.sute_count[player];
        }
        case HOST_GET_DORA: {
            auto* out = reinterpret_cast<std::int32_t*>(p1);
            for (int k = 0; k < h.dora_written && k < HOST_DORA_BUFFER - 1; ++k) out[k] = h.dora[k];
            return h.dora_count;
        }
        case HOST_GET_SCORE:
            return p1 >= 0 && p1 < 4 ? h.score[p1] : 0;
        case HOST_GET_REPEAT_COUNT:
            return h.repeat_count;
        case HOST_GET_DEPOSITS:
            return h.deposits;
        case HOST_GET_MACHI:
            if (p1 == 0) std::memcpy(reinterpret_cast<void*>(p2), h.machi, sizeof h.machi);
            return 0;
        case HOST_CAN_WIN:
            return h.can_win;
        case HOST_GET_YAMA_LEFT:
            return h.yama_left;
        case HOST_GET_SEEN_COUNT:
            return p1 >= 0 && p1 < TILE_KINDS ? h.seen[p1] : 0;
        case HOST_SAY:
            h.said.emplace_back(reinterpret_cast<const char*>(p1));
            return 0;
        case HOST_CAN_ABORT_NINE:
            return h.can_abort_nine;
        default:
            return 0;
    }
}

// What the scripted engine answers and what it was handed at its last call.
struct Engine {
    int answer = SUTE_NONE;
    std::int8_t reach_turn_out = 0;   // written into byte 21 when not 0
    std::int8_t engine_byte_out = 0;  // written into byte 25 when write_engine_byte
    bool write_engine_byte = false;

    int calls = 0;
    Haipai haipai = {};
    std::int8_t turn = 0;
    DoraList dora = {};
    MeiTable mei = {};
    SuteTable sute = {};
    SafetyScore safety = {};
    bool had_safety = false;
    std::int32_t wall = 0;
    std::int8_t draws = 0;
};

inline Engine*& current_engine() {
    static Engine* engine = nullptr;
    return engine;
}

inline int choose_sute(Haipai& haipai, std::int8_t turn, const DoraList& i8dora, const MeiTable& mei, SuteTable& i8sute,
                       const SafetyScore* safety, std::int32_t wall, std::int8_t draws, EngineParam&) {
    Engine& e = *current_engine();
    ++e.calls;
    e.haipai = haipai;
    e.turn = turn;
    e.dora = i8dora;
    e.mei = mei;
    e.sute = i8sute;
    e.had_safety = safety != nullptr;
    if (safety) e.safety = *safety;
    e.wall = wall;
    e.draws = draws;
    if (e.reach_turn_out != 0) haipai[HP_REACH_TURN] = e.reach_turn_out;
    if (e.write_engine_byte) haipai[HP_ENGINE_BYTE] = e.engine_byte_out;
    return e.answer;
}

// Instance memory as the host allocates it, with guard bytes on both sides that must stay untouched.
constexpr int GUARD = 64;
constexpr unsigned char GUARD_BYTE = 0xC3;

struct Instance {
    alignas(8) unsigned char mem[GUARD + PLAYER_STATE_SIZE + GUARD];

    explicit Instance(unsigned char pattern = 0xA5) { fill(pattern); }
    void fill(unsigned char pattern) {
        std::memset(mem, GUARD_BYTE, sizeof mem);
        std::memset(mem + GUARD, pattern, PLAYER_STATE_SIZE);
    }
    PlayerState* ps() { return reinterpret_cast<PlayerState*>(mem + GUARD); }
    MjWord word() { return reinterpret_cast<MjWord>(mem + GUARD); }
    bool guards_intact() const {
        for (int i = 0; i < GUARD; ++i)
            if (mem[i] != GUARD_BYTE || mem[GUARD + PLAYER_STATE_SIZE + i] != GUARD_BYTE) return false;
        return true;
    }
};

// A host, a scripted engine and one instance wired to the module; the instance memory starts
// filled with a non-zero pattern, and the module's callback and engine are put back afterwards.
struct Table {
    Host host;
    Engine engine;
    Instance inst;
    ChooseSuteFn saved_engine;

    explicit Table(bool scripted_engine = true) : saved_engine(g_choose_sute) {
        current_host() = &host;
        current_engine() = &engine;
        host.instance = inst.word();
        if (scripted_engine) g_choose_sute = &scripted::choose_sute;
        send_module(MSG_SET_HOST, 0, reinterpret_cast<MjWord>(&callback));
    }
    ~Table() {
        g_choose_sute = saved_engine;
        current_host() = nullptr;
        current_engine() = nullptr;
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    static MjWord send_module(MjWord message, MjWord p1, MjWord p2) { return answer_export_call(0, message, p1, p2); }
    MjWord send(MjWord message, MjWord p1 = 0, MjWord p2 = 0) {
        return answer_export_call(inst.word(), message, p1, p2);
    }
    PlayerState& ps() { return *inst.ps(); }

    // Game start and a round start with the module in `seat`; the request log is cleared afterwards.
    void start_round(std::int32_t seat = 1, std::int32_t round = 0) {
        send(MSG_GAME_START);
        send(MSG_ROUND_START, round, seat);
        host.clear_log();
    }
    MjWord own_turn(std::int32_t drawn) { return send(MSG_OWN_TURN, drawn); }
    MjWord action(std::int32_t player, std::int32_t act, std::int32_t other = 0) {
        return send(MSG_ACTION, player | (other << 16), act);
    }
};

// A hand record of concealed tile indices (sorted by the caller) and melds.
inline HostTehai make_tehai(std::initializer_list<std::int32_t> tiles, std::initializer_list<std::int32_t> pons = {},
                            std::initializer_list<std::int32_t> chis = {},
                            std::initializer_list<std::int32_t> open_kans = {},
                            std::initializer_list<std::int32_t> closed_kans = {}) {
    HostTehai t = {};
    for (std::int32_t v : tiles) t.tiles[t.count++] = v;
    auto fill = [](HostMeldGroup& g, std::initializer_list<std::int32_t> melds) {
        for (std::int32_t v : melds) g.tiles[g.count++] = v;
    };
    fill(t.pon, pons);
    fill(t.chi, chis);
    fill(t.open_kan, open_kans);
    fill(t.closed_kan, closed_kans);
    return t;
}

// "11 12 13 | 15 2 0 |" style text of a hand record's slots 1..14 and bytes 15..26, for failure messages.
inline std::string show(const Haipai& h) {
    std::string s;
    for (int i = 1; i <= HP_TILE_SLOTS; ++i) s += std::to_string(h[i]) + (i == HP_TILE_SLOTS ? " |" : " ");
    for (int i = HP_LAST_HAI; i <= HP_DORA_EXTRA; ++i) s += " " + std::to_string(h[i]);
    return s;
}

// The listed tiles of a hand record as text, for failure messages.
inline std::string show(const HostTehai& t) {
    std::string s;
    for (int i = 0; i < t.count && i < 14; ++i) s += std::to_string(t.tiles[i]) + " ";
    return s + "(" + std::to_string(t.count) + ")";
}

}  // namespace scripted
