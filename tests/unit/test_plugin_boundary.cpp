// Plug-in boundary: the export's answers, the routing and parameter bits of each message,
// the host callback and the host-query wrapper.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <stdexcept>

#include "plugin/dispatch.h"
#include "plugin/host_query.h"
#include "plugin/module_values.h"

namespace {

// What a handler was given, as a recording handler saw it.
enum Handler { H_NONE, H_OWN_TURN, H_ACTION, H_GAME_START, H_ROUND_START, H_ROUND_END, H_GAME_END, H_RESERVED_13 };

// One handler call as the tests compare it. The integer arguments after the state fill a, b and c
// in parameter order, and unused ones are 0. The round-end pointer has its own field so that it
// can be compared as an address.
struct Call {
    Handler handler;
    PlayerState* ps;
    std::int32_t a, b, c;
    const std::int32_t* address;
};

// The recording lambdas capture nothing, so what they saw has to go through globals. Only the
// latest call is kept; g_calls is what reveals a handler that ran twice.
Call g_call;
int g_calls;

void record(Handler h, PlayerState* ps, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0,
            const std::int32_t* address = nullptr) {
    g_call = Call{h, ps, a, b, c, address};
    ++g_calls;
}

constexpr std::int32_t OWN_TURN_WORD = REPLY_REACH | 5;
constexpr std::int32_t ACTION_WORD = REPLY_CHI_MID;

// The entries follow the member order of HandlerSet: own turn, action, game start, round start,
// round end, game end, reserved 13. The round-end entry passes 0 for b and c only to reach the
// address parameter of record.
const HandlerSet RECORDING = {
    [](PlayerState* ps, std::int32_t drawn) {
        record(H_OWN_TURN, ps, drawn);
        return OWN_TURN_WORD;
    },
    [](PlayerState* ps, std::int32_t actor, std::int32_t other, std::int32_t act) {
        record(H_ACTION, ps, actor, other, act);
        return ACTION_WORD;
    },
    [](PlayerState* ps) { record(H_GAME_START, ps); },
    [](PlayerState* ps, std::int32_t round, std::int32_t seat) { record(H_ROUND_START, ps, round, seat); },
    [](PlayerState* ps, std::int32_t how, const std::int32_t* delta) { record(H_ROUND_END, ps, how, 0, 0, delta); },
    [](PlayerState* ps, std::int32_t placing) { record(H_GAME_END, ps, placing); },
    [](PlayerState* ps) { record(H_RESERVED_13, ps); },
};

// Some entries throw a std::runtime_error and others a plain int, so catching std::exception alone
// would let the ints through. The first two need a written return type, because a body that only
// throws would be deduced as void.
const HandlerSet THROWING = {
    [](PlayerState*, std::int32_t) -> std::int32_t { throw std::runtime_error("own turn"); },
    [](PlayerState*, std::int32_t, std::int32_t, std::int32_t) -> std::int32_t { throw 3; },
    [](PlayerState*) { throw std::runtime_error("game start"); },
    [](PlayerState*, std::int32_t, std::int32_t) { throw 5; },
    [](PlayerState*, std::int32_t, const std::int32_t*) { throw std::runtime_error("round end"); },
    [](PlayerState*, std::int32_t) { throw 7; },
    [](PlayerState*) { throw 13; },
};

// A stand-in host callback that records its last request.
struct Request {
    MjWord instance, code, p1, p2;
};
// Each callback has its own record and count, so a test can tell which of the two was asked and
// that a replaced one was not.
Request g_request_f, g_request_g;
int g_requests_f, g_requests_g;
MjWord g_host_answer;

MjWord ORVEK_STDCALL host_f(MjWord instance, MjWord code, MjWord p1, MjWord p2) {
    g_request_f = Request{instance, code, p1, p2};
    ++g_requests_f;
    return g_host_answer;
}
MjWord ORVEK_STDCALL host_g(MjWord instance, MjWord code, MjWord p1, MjWord p2) {
    g_request_g = Request{instance, code, p1, p2};
    ++g_requests_g;
    return g_host_answer;
}

// Going through int32_t makes bit 31 the sign even where MjWord is wider: 0xFFFF0003 becomes a
// negative word with the same low 32 bits.
MjWord word(std::uint32_t bits) { return static_cast<MjWord>(static_cast<std::int32_t>(bits)); }

// g_host belongs to the module and outlives a test, so the fixture saves it, starts from no
// callback and puts it back afterwards. Otherwise a callback set in one test would answer in the
// next.
class PluginBoundary : public ::testing::Test {
   protected:
    void SetUp() override {
        saved_host_ = g_host;
        g_host = nullptr;
        g_call = Call{H_NONE, nullptr, 0, 0, 0, nullptr};
        g_calls = 0;
        g_requests_f = g_requests_g = 0;
        g_host_answer = 0;
        // The host's instance memory is not zeroed.
        std::memset(&ps_, 0xA5, sizeof ps_);
    }
    void TearDown() override { g_host = saved_host_; }

    MjWord instance() { return reinterpret_cast<MjWord>(&ps_); }

    PlayerState ps_;
    HostCallback saved_host_ = nullptr;
};

// Answers are compared with the address of g_name, so a copy of the text elsewhere would not pass.
const MjWord NAME = reinterpret_cast<MjWord>(g_name);

// Codes outside 1..13, with and without an instance.
const MjWord OTHER_CODES[] = {0, 14, 15, 100, 0x10009, -1, -9, INT32_MAX, INT32_MIN};

// The seven messages that reach a handler answer -1 here, while the name, the size and the fixed
// answers are the same as with an instance.
TEST_F(PluginBoundary, AnswersWithoutInstance) {
    const struct {
        MjWord code, answer;
    } cases[] = {
        {MSG_SET_HOST, 0},     {MSG_OWN_TURN, -1},   {MSG_ACTION, -1},      {MSG_GAME_START, -1}, {MSG_ROUND_START, -1},
        {MSG_ROUND_END, -1},   {MSG_GAME_END, -1},   {MSG_RESERVED_8, 0},   {MSG_GET_NAME, NAME}, {MSG_GET_SIZE, 708},
        {MSG_RESERVED_11, -1}, {MSG_RESERVED_12, 1}, {MSG_RESERVED_13, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answer_export_call(0, c.code, 3, 0, RECORDING), c.answer) << "code " << c.code;
    // 0x10009 has 9 in its low half, so a code cut to 16 bits would be taken for a known message.
    for (MjWord code : OTHER_CODES) EXPECT_EQ(answer_export_call(0, code, 3, 0, RECORDING), -1) << "code " << code;
    EXPECT_EQ(g_calls, 0) << "no handler runs without an instance";
}

TEST_F(PluginBoundary, AnswersWithInstance) {
    const struct {
        MjWord code, answer;
        Handler handler;
    } cases[] = {
        {MSG_SET_HOST, 0, H_NONE},           {MSG_OWN_TURN, OWN_TURN_WORD, H_OWN_TURN},
        {MSG_ACTION, ACTION_WORD, H_ACTION}, {MSG_GAME_START, 0, H_GAME_START},
        {MSG_ROUND_START, 0, H_ROUND_START}, {MSG_ROUND_END, 0, H_ROUND_END},
        {MSG_GAME_END, 0, H_GAME_END},       {MSG_RESERVED_8, 0, H_NONE},
        {MSG_GET_NAME, NAME, H_NONE},        {MSG_GET_SIZE, 708, H_NONE},
        {MSG_RESERVED_11, -1, H_NONE},       {MSG_RESERVED_12, 1, H_NONE},
        {MSG_RESERVED_13, 0, H_RESERVED_13},
    };
    for (const auto& c : cases) {
        // SetUp runs once for the whole table, so the record is cleared for each case. Otherwise
        // the handler of the previous case would show up for a message that calls none.
        g_call = Call{H_NONE, nullptr, 0, 0, 0, nullptr};
        g_calls = 0;
        EXPECT_EQ(answer_export_call(instance(), c.code, 3, 0, RECORDING), c.answer) << "code " << c.code;
        EXPECT_EQ(g_call.handler, c.handler) << "code " << c.code;
        EXPECT_EQ(g_calls, c.handler == H_NONE ? 0 : 1) << "code " << c.code;
        if (c.handler != H_NONE) {
            EXPECT_EQ(g_call.ps, &ps_) << "code " << c.code;
        }
    }
    for (MjWord code : OTHER_CODES)
        EXPECT_EQ(answer_export_call(instance(), code, 3, 0, RECORDING), -1) << "code " << code;
}

// The handlers as they stand answer what the dispatch table says and nothing else.
TEST_F(PluginBoundary, ModuleHandlersAnswerTheTable) {
    // With no handler set given, the module's own handlers run. Their replies are the same ones
    // NoExceptionLeavesTheExport expects when a handler throws.
    EXPECT_EQ(dispatch_message(&ps_, MSG_OWN_TURN, 5, 0), REPLY_SUTE | REPLY_POS_DRAWN);
    EXPECT_EQ(dispatch_message(&ps_, MSG_ACTION, 1, ACT_SUTE | 5), REPLY_PASS);
    for (MjWord code : {MSG_GAME_START, MSG_ROUND_START, MSG_ROUND_END, MSG_GAME_END, MSG_RESERVED_13})
        EXPECT_EQ(dispatch_message(&ps_, code, 0, 0), 0) << "code " << code;
}

TEST_F(PluginBoundary, ParameterBitsReachTheHandler) {
    static const std::int32_t delta[4] = {8000, -8000, 0, 0};
    const MjWord delta_word = reinterpret_cast<MjWord>(delta);
    // p1 = 0x00020001 splits into actor 1 from the low half and other party 2 from the high half,
    // with p2 passed whole. Halves are unsigned: 0xFFFF0003 gives 3 and 65535, not -1. Round start
    // takes the low half of both words, and round end takes all of p1, so 0x00030001 stays
    // 0x30001.
    const struct {
        const char* name;
        MjWord message, p1, p2;
        Handler handler;
        std::int32_t a, b, c;
        const std::int32_t* address;
    } cases[] = {
        {"drawn tile 5, high half not read", MSG_OWN_TURN, word(0x00010005), 77, H_OWN_TURN, 5, 0, 0, nullptr},
        {"no drawn tile 34", MSG_OWN_TURN, word(0xABCD0022), 0, H_OWN_TURN, 34, 0, 0, nullptr},
        {"no drawn tile 35", MSG_OWN_TURN, 35, 0, H_OWN_TURN, 35, 0, 0, nullptr},
        {"no drawn tile 65535", MSG_OWN_TURN, word(0xFFFFFFFF), 0, H_OWN_TURN, 65535, 0, 0, nullptr},
        {"actor 1, other party 2", MSG_ACTION, word(0x00020001), ACT_RON | 7, H_ACTION, 1, 2, ACT_RON | 7, nullptr},
        {"halves of a negative p1", MSG_ACTION, word(0xFFFF0003), ACT_SUTE | ACT_REACH | 33, H_ACTION, 3, 65535,
         ACT_SUTE | ACT_REACH | 33, nullptr},
        {"round 7, seat 2, high halves not read", MSG_ROUND_START, word(0x00050007), word(0x00010002), H_ROUND_START, 7,
         2, 0, nullptr},
        {"round end: p1 whole and the address", MSG_ROUND_END, word(0x00030001), delta_word, H_ROUND_END, 0x30001, 0, 0,
         delta},
        {"placing 3, high half not read", MSG_GAME_END, word(0x00090003), 55, H_GAME_END, 3, 0, 0, nullptr},
        {"game start", MSG_GAME_START, 12, 34, H_GAME_START, 0, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        g_call = Call{H_NONE, nullptr, 0, 0, 0, nullptr};
        dispatch_message(&ps_, c.message, c.p1, c.p2, RECORDING);
        EXPECT_EQ(g_call.handler, c.handler) << c.name;
        EXPECT_EQ(g_call.ps, &ps_) << c.name;
        EXPECT_EQ(g_call.a, c.a) << c.name;
        EXPECT_EQ(g_call.b, c.b) << c.name;
        EXPECT_EQ(g_call.c, c.c) << c.name;
        // The pointers must be equal, so the handler has to get the host's own array and not a
        // copy.
        EXPECT_EQ(g_call.address, c.address) << c.name;
    }
}

TEST_F(PluginBoundary, DisplayNameIsShiftJis) {
    const MjWord name = answer_export_call(0, MSG_GET_NAME, 0, 0);
    const unsigned char expected[DISPLAY_NAME_SIZE] = {0x82, 0xA8, 0x82, 0xE9, 0x82, 0xD7, 0x82, 0x4F, 0x00};
    ASSERT_EQ(name, NAME);
    // The comparison runs over all DISPLAY_NAME_SIZE bytes, the closing 0 included.
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(name), expected, sizeof expected), 0);
    EXPECT_EQ(answer_export_call(instance(), MSG_GET_NAME, 0, 0), NAME);
}

TEST_F(PluginBoundary, LatestSetHostServesEveryInstance) {
    PlayerState other;
    std::memset(&other, 0x5A, sizeof other);
    // Without an instance; p1 is not read.
    EXPECT_EQ(answer_export_call(0, MSG_SET_HOST, 99, reinterpret_cast<MjWord>(&host_f)), 0);
    EXPECT_EQ(g_host, &host_f);
    // Either callback returns this value, and ask_host must pass it on as it is. The -7 further
    // down checks that a negative answer survives too.
    g_host_answer = 25000;
    EXPECT_EQ(ask_host(&ps_, HOST_GET_SCORE, 2, 0), 25000);
    EXPECT_EQ(g_requests_f, 1);
    EXPECT_EQ(g_request_f.instance, instance()) << "the asking instance goes first";
    EXPECT_EQ(g_request_f.code, HOST_GET_SCORE);
    EXPECT_EQ(g_request_f.p1, 2);
    EXPECT_EQ(g_request_f.p2, 0);

    // With another instance: replaced for every instance.
    EXPECT_EQ(answer_export_call(reinterpret_cast<MjWord>(&other), MSG_SET_HOST, 0, reinterpret_cast<MjWord>(&host_g)),
              0);
    g_host_answer = -7;
    EXPECT_EQ(ask_host(&ps_, HOST_GET_YAMA_LEFT, 0, 0), -7);
    // Still 1: the replaced callback gets no further request, although the instance asking here is
    // not the one that replaced it.
    EXPECT_EQ(g_requests_f, 1);
    EXPECT_EQ(g_requests_g, 1);
    EXPECT_EQ(g_request_g.instance, instance());
    EXPECT_EQ(g_request_g.code, HOST_GET_YAMA_LEFT);
}

TEST_F(PluginBoundary, NoCallbackCountsAsAnsweredZero) {
    HostTehai tehai;
    std::memset(&tehai, 0, sizeof tehai);
    // A mark that differs from the zeroed rest, so clearing or filling the buffer would show.
    tehai.count = 99;
    EXPECT_EQ(ask_host(&ps_, HOST_GET_TEHAI, 0, word_of(&tehai)), 0);
    EXPECT_EQ(tehai.count, 99) << "the buffer keeps what the module cleared it to";
    // A callback stored as 0 is no callback either.
    answer_export_call(0, MSG_SET_HOST, 0, reinterpret_cast<MjWord>(&host_f));
    answer_export_call(instance(), MSG_SET_HOST, 0, 0);
    EXPECT_EQ(ask_host(&ps_, HOST_CAN_WIN, 0, 5), 0);
    // g_host_answer is 0 here, so the answer alone cannot tell a missing callback from one that
    // was called; the count of host_f does.
    EXPECT_EQ(g_requests_f, 0);
}

TEST_F(PluginBoundary, NoExceptionLeavesTheExport) {
    const struct {
        MjWord code, answer;
    } cases[] = {
        {MSG_OWN_TURN, REPLY_SUTE | REPLY_POS_DRAWN},
        {MSG_ACTION, REPLY_PASS},
        {MSG_GAME_START, 0},
        {MSG_ROUND_START, 0},
        {MSG_ROUND_END, 0},
        {MSG_GAME_END, 0},
        {MSG_RESERVED_13, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answer_export_call(instance(), c.code, 0, 0, THROWING), c.answer) << "code " << c.code;
}

}  // namespace
