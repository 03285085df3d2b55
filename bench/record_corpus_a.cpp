// orvek-record-corpus-a: plays seeded stand-in-host games with four module seats in-process and
// writes the inputs of every engine decision (own draws and claim chances) as corpus (a).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/corpus_io.h"
#include "bench/quiet_stdout.h"
#include "bench/ref_syanten.h"
#include "bench/tile_codes.h"
#include "bench/work_dir.h"
#include "engine/choose_sute.h"
#include "host/log.h"
#include "host/module_seat.h"
#include "host/rules_game.h"

namespace {

constexpr std::uint32_t CORPUS_A_SEEDS[] = {101, 202, 303, 404, 505, 606};
constexpr int CORPUS_A_GAMES_PER_SEED = 1;

// Lines of the game being recorded; the wrapper below appends to them.
std::string g_lines;
long g_own = 0, g_claim = 0;

// Shanten of the concealed tiles with the 14th tile, and the melds.
int position_syanten(const Haipai& h) {
    int counts[REF_KINDS] = {};
    const int m = h[HP_MELD_COUNT];
    for (int i = 1; i <= 14 - 3 * m; ++i) {
        const int k = index_of_code(h[i]);
        if (k >= 0) ++counts[k];
    }
    return ref_syanten(counts, m);
}

void record_call(const Haipai& haipai, std::int8_t turn, const DoraList& dora, const MeiTable& mei,
                 const SuteTable& sute, const SafetyScore* safety, std::int32_t wall, std::int8_t draws) {
    BenchPosition p{};
    const bool own = haipai[HP_FROM_WIND] == haipai[HP_OWN_WIND];
    p.kind = own ? CORPUS_KIND_OWN : CORPUS_KIND_CLAIM;
    p.syanten = position_syanten(haipai);
    p.turn = turn;
    p.wall = wall;
    p.draws = draws;
    p.haipai = haipai;
    p.dora = dora;
    p.mei = mei;
    p.sute = sute;
    if (safety != nullptr) p.safety = *safety;
    g_lines += format_position(p) + "\n";
    ++(own ? g_own : g_claim);
}

}  // namespace

// choose_sute is wrapped at link time: every call of the module's own code passes through here,
// is recorded with the inputs it was given, and then runs unchanged.
// clang-format off
int real_choose_sute(Haipai& haipai, std::int8_t turn, const DoraList& i8dora, const MeiTable& mei,
                     SuteTable& i8sute, const SafetyScore* safety, std::int32_t wall, std::int8_t draws,
                     EngineParam& param)
    __asm__("__real__Z11choose_suteR6HaipaiaRK8DoraListRK8MeiTableR9SuteTablePK11SafetyScoreiaR11EngineParam");
// clang-format on

// clang-format off
int wrap_choose_sute(Haipai& haipai, std::int8_t turn, const DoraList& i8dora, const MeiTable& mei,
                     SuteTable& i8sute, const SafetyScore* safety, std::int32_t wall, std::int8_t draws,
                     EngineParam& param)
    __asm__("__wrap__Z11choose_suteR6HaipaiaRK8DoraListRK8MeiTableR9SuteTablePK11SafetyScoreiaR11EngineParam");
// clang-format on

int wrap_choose_sute(Haipai& haipai, std::int8_t turn, const DoraList& i8dora, const MeiTable& mei, SuteTable& i8sute,
                     const SafetyScore* safety, std::int32_t wall, std::int8_t draws, EngineParam& param) {
    record_call(haipai, turn, i8dora, mei, i8sute, safety, wall, draws);
    return real_choose_sute(haipai, turn, i8dora, mei, i8sute, safety, wall, draws, param);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvek-record-corpus-a <output directory>\n");
        return 2;
    }
    const std::string out_dir = absolute_path(argv[1]);
    const std::string previous = current_dir();
    const std::string work = enter_temp_work_dir();  // the module's prob.txt goes there
    if (work.empty()) {
        std::fprintf(stderr, "no temporary working directory for prob.txt\n");
        return 1;
    }
    ModuleLib lib{};
    lib.entry = &MJPInterfaceFunc;
    lib.size = MJPInterfaceFunc(0, MSG_GET_SIZE, 0, 0);
    int status = 0;
    for (std::uint32_t seed : CORPUS_A_SEEDS) {
        HostLog log{nullptr};
        std::unique_ptr<Table> t(new Table{});
        t->log = &log;
        ModuleSeat seats[SEATS];
        seat_module_everywhere(*t, lib, seats);
        g_lines.clear();
        g_own = g_claim = 0;
        const int saved = silence_stdout();  // the module's decision trace
        for (int g = 1; g <= CORPUS_A_GAMES_PER_SEED; ++g) {
            GameOutcome outcome;
            play_game(*t, seed + static_cast<std::uint32_t>(g - 1), g, outcome);
        }
        restore_stdout(saved);
        const std::string path = out_dir + "/a_game_seed" + std::to_string(seed) + ".txt";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (f == nullptr) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            status = 1;
            break;
        }
        std::fprintf(f,
                     "# corpus a: every engine call of %d stand-in-host game(s) with four module seats, seed %u: "
                     "%ld own draws, %ld claim chances (orvek-record-corpus-a)\n",
                     CORPUS_A_GAMES_PER_SEED, seed, g_own, g_claim);
        std::fputs(g_lines.c_str(), f);
        std::fclose(f);
        std::fprintf(stderr, "seed %u: %ld own draws, %ld claim chances\n", seed, g_own, g_claim);
    }
    leave_temp_work_dir(work, previous);
    return status;
}
