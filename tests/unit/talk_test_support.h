// Support for the table-talk tests: the expected lines, a host that also answers the round winner's
// waits, a case runner, and the checks of what was said. Every file that includes it is compiled to
// code page 932 like the talk lines: a plain literal holds the CP932 bytes, a u8 literal the UTF-8 text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "plugin/module_values.h"
#include "plugin/talk.h"
#include "scripted_host.h"

namespace talktest {

// One line as the host must receive it (CP932 bytes) and as a reader reads it (UTF-8).
struct Line {
    const char* sjis;
    const char* utf8;
};
using Lines = std::vector<Line>;

#define TALK_LINE(s) \
    ::talktest::Line { s, u8##s }

// The lines of each row, in the order they are said.
inline const Lines ROW1 = {TALK_LINE("やっとやっと"), TALK_LINE("オイラの十八番の"), TALK_LINE("一発芸が出ましたねぇ")};
inline const Lines ROW2 = {TALK_LINE("チッ")};
inline const Lines ROW3 = {TALK_LINE("ここで甘く打たないのが"), TALK_LINE("俺流なんだよね")};
inline const Lines ROW4_QUICK = {TALK_LINE("参ったね"), TALK_LINE("瞬く間の３リーかよ")};
inline const Lines ROW4_STUCK = {TALK_LINE("さっそく手詰まり")};
inline const Lines ROW6 = {TALK_LINE("ふ～ん"), TALK_LINE("あきらめちゃいないの？")};
inline const Lines ROW7 = {TALK_LINE("こうなるもんだよなぁ、"), TALK_LINE("麻雀って")};
inline const Lines ROW8 = {TALK_LINE("早くもドラ切りかい")};
inline const Lines ROW9 = {TALK_LINE("ふーん、ずいぶん強気だな")};
inline const Lines ROW10 = {TALK_LINE("ち～って言いたいのは"), TALK_LINE("こっちだぜ"),
                            TALK_LINE("大人しくしとけよ！")};
inline const Lines ROW11 = {TALK_LINE("強打したって当たるもんは"), TALK_LINE("当たるんだよね")};
inline const Lines ROW12 = {TALK_LINE("いやいや"), TALK_LINE("俺こそ一発だよ")};
inline const Lines ROW13 = {TALK_LINE("先は地獄の"), TALK_LINE("オタ風下りポンってね")};
inline const Lines ROW14 = {TALK_LINE("さあさあ並ぶよ並ぶぜ…！")};
inline const Lines ROW15 = {TALK_LINE("とりあえず"), TALK_LINE("鳴けるとこは全部"),
                            TALK_LINE("鳴いちゃいましょうかね")};
inline const Lines ROW16 = {TALK_LINE("身体と一緒で"), TALK_LINE("手牌は動けるときに"),
                            TALK_LINE("動かしたほうがいいか")};
inline const Lines ROW17 = {TALK_LINE("随分停車しちまったから"), TALK_LINE("あとは新幹線のぞみで"),
                            TALK_LINE("行きましょうかね")};
inline const Lines ROW18 = {TALK_LINE("さあ２本場行こうか")};
inline const Lines ROW19 = {TALK_LINE("やるねぇアンタ"), TALK_LINE("トップからの直取りで"),
                            TALK_LINE("ラスを押し付けかい")};
inline const Lines ROW20 = {TALK_LINE("クッ"), TALK_LINE("だから麻雀は面白いってね"), TALK_LINE("今度はオイラの番って"),
                            TALK_LINE("ことだよな")};
inline const Lines ROW21 = {TALK_LINE("バカポンで始まり"), TALK_LINE("バカポンで終わる麻雀"),
                            TALK_LINE("ってのも時には"), TALK_LINE("イイっしょ")};
inline const Lines ROW22 = {TALK_LINE("な～んか"), TALK_LINE("エンジンかかっちゃった"), TALK_LINE("みたいっスね")};
inline const Lines ROW23 = {TALK_LINE("1000点でごっさんです")};
inline const Lines ROW24 = {TALK_LINE("アチャー、出ちゃったよ")};
inline const Lines ROW25 = {TALK_LINE("おっとそれなら"), TALK_LINE("出どころは悪ィが２人"),
                            TALK_LINE("ごぼう抜きのラストかな")};
inline const Lines ROW26 = {TALK_LINE("ビンゴ！")};
inline const Lines ROW27 = {TALK_LINE("今度はダメだと"), TALK_LINE("思っちゃったんだけどねえ"),
                            TALK_LINE("こんなのツモっちゃったよ")};
inline const Lines ROW28_HEAD = {TALK_LINE("親っかぶりさせてゴメン"), TALK_LINE("三倍満まで行っての")};
inline const Lines ROW30_TAIL = {TALK_LINE("なっちゃったね")};
inline const Lines ROW31 = {TALK_LINE("悪いねぇ"), TALK_LINE("初っ端から"), TALK_LINE("こんなデケぇ手で")};
inline const Lines ROW32 = {TALK_LINE("あり・えない")};
inline const Lines ROW33_HEAD = {TALK_LINE("あらら　もっと安い手に"), TALK_LINE("してくれなきゃぁ")};
inline const Lines ROW34 = {TALK_LINE("オーマイガッド！"), TALK_LINE("なんだよその腐れバッタ")};
inline const Lines ROW35 = {TALK_LINE("高過ぎだっつうの")};
inline const Lines ROW36 = {TALK_LINE("クッ……")};
inline const Lines ROW37 = {TALK_LINE("やるじゃねぇか")};
inline const Lines ROW38 = {TALK_LINE("前途多難だねぇこりゃ～")};
inline const Lines ROW39 = {TALK_LINE("クッ"), TALK_LINE("ほとほと逞し過ぎや"), TALK_LINE("しないかい…")};
inline const Lines ROW40 = {TALK_LINE("やるジャン"), TALK_LINE("さぁ俺も親で続くか")};
inline const Lines ROW41_EARLY = {TALK_LINE("あーあ　みんな運が"), TALK_LINE("強くてまいっちゃうよ")};
inline const Lines ROW41_LATE = {TALK_LINE("あーあ　俺の力は"), TALK_LINE("相手を見るからなぁ")};
inline const Lines ROW42 = {TALK_LINE("トップ取るのに　こんなに"), TALK_LINE("エネルギーがいるもんかね")};
inline const Lines ROW43 = {TALK_LINE("カハーッ、捲くられたかぁ"), TALK_LINE("トップってなかなか"),
                            TALK_LINE("取れないもんだなぁ")};
inline const Lines NOTHING = {};

// Lines one after the other.
inline Lines operator+(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Lead bytes of a two-byte CP932 character.
inline bool is_sjis_lead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

inline int utf8_length(unsigned char b) { return b < 0x80 ? 1 : (b < 0xE0 ? 2 : (b < 0xF0 ? 3 : 4)); }

// CP932 character -> UTF-8 character, learnt from the pairs of the expected lines.
inline std::map<std::string, std::string>& char_table() {
    static std::map<std::string, std::string> table;
    return table;
}

inline void learn(const Line& line) {
    const std::string s = line.sjis;
    const std::string u = line.utf8;
    std::size_t i = 0, j = 0;
    while (i < s.size() && j < u.size()) {
        const std::size_t n = is_sjis_lead(static_cast<unsigned char>(s[i])) ? 2 : 1;
        const std::size_t m = static_cast<std::size_t>(utf8_length(static_cast<unsigned char>(u[j])));
        char_table()[s.substr(i, n)] = u.substr(j, m);
        i += n;
        j += m;
    }
}

inline void learn_all_rows() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const Lines* rows :
         {&ROW1,       &ROW2,       &ROW3,  &ROW4_QUICK,  &ROW4_STUCK, &ROW6,  &ROW7,  &ROW8,  &ROW9,
          &ROW10,      &ROW11,      &ROW12, &ROW13,       &ROW14,      &ROW15, &ROW16, &ROW17, &ROW18,
          &ROW19,      &ROW20,      &ROW21, &ROW22,       &ROW23,      &ROW24, &ROW25, &ROW26, &ROW27,
          &ROW28_HEAD, &ROW30_TAIL, &ROW31, &ROW32,       &ROW33_HEAD, &ROW34, &ROW35, &ROW36, &ROW37,
          &ROW38,      &ROW39,      &ROW40, &ROW41_EARLY, &ROW41_LATE, &ROW42, &ROW43})
        for (const Line& l : *rows) learn(l);
}

// CP932 bytes shown as UTF-8 where the character is known, else as \xHH.
inline std::string to_utf8(const std::string& sjis) {
    learn_all_rows();
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < sjis.size();) {
        const std::size_t n = is_sjis_lead(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size() ? 2 : 1;
        const auto it = char_table().find(sjis.substr(i, n));
        if (it != char_table().end()) {
            out += it->second;
        } else {
            for (std::size_t k = 0; k < n; ++k) {
                const unsigned char b = static_cast<unsigned char>(sjis[i + k]);
                out += "\\x";
                out += digits[b >> 4];
                out += digits[b & 15];
            }
        }
        i += n;
    }
    return out;
}

inline std::string show_lines(const std::vector<std::string>& lines) {
    std::string s = "{";
    for (const std::string& l : lines) s += " \"" + to_utf8(l) + "\"";
    return s + " }";
}

// What the host was asked to say equals `want` byte for byte, each line one HOST_SAY with p2 = 0,
// all of them one run of consecutive requests.
inline void expect_said(const scripted::Host& host, const Lines& want, const std::string& what) {
    std::vector<std::string> expected;
    for (const Line& l : want) {
        learn(l);
        expected.emplace_back(l.sjis);
    }
    EXPECT_TRUE(host.said == expected) << what << "\n  said:     " << show_lines(host.said)
                                       << "\n  expected: " << show_lines(expected);
    int first = -1, last = -1;
    for (int i = 0; i < static_cast<int>(host.requests.size()); ++i) {
        if (host.requests[i].code != HOST_SAY) continue;
        EXPECT_EQ(host.requests[i].p2, 0) << what;
        if (first < 0) first = i;
        last = i;
    }
    if (first >= 0) {
        EXPECT_EQ(last - first + 1, static_cast<int>(host.said.size()))
            << what << ": another request came between the lines";
    }
}

// A scripted host and engine with one pattern-filled instance; HOST_GET_MACHI for a hand record that
// the host filled (p1 not 0: the round winner's) answers `winner_machi`, HOST_SAY `say_answer`.
struct TalkTable {
    scripted::Table table;
    std::int32_t winner_machi[TILE_KINDS] = {};
    MjWord say_answer = 0;  // what the host answers to HOST_SAY (the module ignores it)

    TalkTable() {
        current() = this;
        scripted::Table::send_module(MSG_SET_HOST, 0, reinterpret_cast<MjWord>(&callback));
    }
    ~TalkTable() { current() = nullptr; }
    TalkTable(const TalkTable&) = delete;
    TalkTable& operator=(const TalkTable&) = delete;

    static TalkTable*& current() {
        static TalkTable* t = nullptr;
        return t;
    }
    static MjWord ORVEK_STDCALL callback(MjWord instance, MjWord code, MjWord p1, MjWord p2) {
        const MjWord answer = scripted::callback(instance, code, p1, p2);
        if (code == HOST_GET_MACHI && p1 != 0 && current() != nullptr)
            std::memcpy(reinterpret_cast<void*>(p2), current()->winner_machi, sizeof current()->winner_machi);
        if (code == HOST_SAY && current() != nullptr) return current()->say_answer;
        return answer;
    }

    PlayerState& ps() { return table.ps(); }
    PlayerState* state() { return table.inst.ps(); }
    scripted::Host& host() { return table.host; }
};

// A game and a round started through the export (seat 1, round 2), then every score the talk reads
// set to 25000 and the streaks to their game-start values; the request log is empty afterwards.
inline void settle(TalkTable& t, std::int32_t seat = 1, std::int32_t round = 2) {
    t.table.start_round(seat, round);
    PlayerState& ps = t.ps();
    for (int k = 0; k < 4; ++k) {
        ps.score[k] = 25000;
        ps.prev_score[k] = 25000;
    }
    t.host().clear_log();
}

// Appends an event-list entry.
inline void add_event(PlayerState& ps, std::int8_t player, std::int8_t jun, std::int8_t kind, std::int8_t hai = 11) {
    ps.events[ps.event_count] = EventEntry{player, jun, kind, hai};
    ps.event_count = static_cast<std::int8_t>(ps.event_count + 1);
}

inline void set_scores(PlayerState& ps, std::int32_t s0, std::int32_t s1, std::int32_t s2, std::int32_t s3) {
    ps.score[0] = s0;
    ps.score[1] = s1;
    ps.score[2] = s2;
    ps.score[3] = s3;
}

// One case of a talk table: the fields and host answers, the call, the lines, and further checks.
struct Case {
    const char* name;
    std::function<void(TalkTable&)> arrange;
    std::function<void(TalkTable&)> act;
    Lines said;
    std::function<void(TalkTable&)> verify = nullptr;
};

// The talk flags: the only fields a talk hook may change.
inline void copy_talk_flags(const PlayerState& from, PlayerState& to) {
    to.chase_state = from.chase_state;
    to.dora_line_done = from.dora_line_done;
    to.reach_ron_said = from.reach_ron_said;
    to.claim_mood = from.claim_mood;
    to.line_up_said = from.line_up_said;
    to.move_hand_said = from.move_hand_said;
    to.three_reach_said = from.three_reach_said;
    to.next_dealer_said = from.next_dealer_said;
    to.minus_line_said = from.minus_line_said;
    to.strong_top_said = from.strong_top_said;
}

// Runs each case on a fresh table. With `hooks_only`, the act calls talk hooks directly and every
// byte of the instance but the talk flags must stay as it was.
inline void run_cases(const std::vector<Case>& cases, bool hooks_only) {
    for (const Case& c : cases) {
        TalkTable t;
        settle(t);
        c.arrange(t);
        t.host().clear_log();
        unsigned char before[PLAYER_STATE_SIZE];
        std::memcpy(before, t.state(), sizeof before);
        c.act(t);
        expect_said(t.host(), c.said, c.name);
        if (c.verify) c.verify(t);
        if (hooks_only) {
            PlayerState was, now;
            std::memcpy(&was, before, sizeof was);
            std::memcpy(&now, t.state(), sizeof now);
            copy_talk_flags(was, now);
            EXPECT_EQ(std::memcmp(&was, &now, sizeof was), 0) << c.name << ": a field other than a talk flag changed";
            EXPECT_EQ(std::memcmp(before + sizeof was, t.table.inst.mem + scripted::GUARD + sizeof was,
                                  PLAYER_STATE_SIZE - sizeof was),
                      0)
                << c.name << ": the instance memory past the record changed";
        }
        EXPECT_TRUE(t.table.inst.guards_intact()) << c.name;
    }
}

}  // namespace talktest
