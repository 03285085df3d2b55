// Generates corpus (b): seeded random 14-tile concealed hands at exactly 0, 1, 2 and 3 shanten.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "bench/corpus_io.h"
#include "bench/ref_syanten.h"
#include "bench/tile_codes.h"

namespace {

constexpr std::uint32_t CORPUS_B_SEED = 20261226;
constexpr int CORPUS_B_PER_CLASS = 300;
constexpr int CORPUS_B_CLASSES = 4;  // shanten 0..3
constexpr int WALL_TILES = 136;
constexpr int HAND_TILES = 14;
constexpr std::int32_t HORIZON_WALL = 78;  // the agent's horizon with 22 or more tiles left
constexpr std::int8_t HORIZON_DRAWS = 7;

// The wall, shuffled by our own Fisher-Yates over the raw generator output, so that every
// standard library deals the same hands.
void shuffle_wall(int wall[WALL_TILES], std::mt19937& rng) {
    for (int i = 0; i < WALL_TILES; ++i) wall[i] = i / 4;
    for (int i = WALL_TILES - 1; i > 0; --i) {
        const int j = static_cast<int>(rng() % static_cast<std::uint32_t>(i + 1));
        const int t = wall[i];
        wall[i] = wall[j];
        wall[j] = t;
    }
}

// The position of a dealt hand: tiles 0..13 in the hand (13 is the drawn tile), 14 the
// dora indicator.
BenchPosition make_position(const int wall[WALL_TILES], int syanten) {
    BenchPosition p{};
    p.kind = CORPUS_KIND_RANDOM;
    p.syanten = syanten;
    p.turn = AGENT_TURN;
    p.wall = HORIZON_WALL;
    p.draws = HORIZON_DRAWS;
    int counts[REF_KINDS] = {};
    for (int i = 0; i < HAND_TILES; ++i) ++counts[wall[i]];
    // Ascending by tile code, which is not the index order for the dragons.
    int slot = 1;
    for (int code = HAI_CODE_MIN; code <= HAI_CODE_MAX; ++code) {
        const int k = index_of_code(code);
        if (k < 0) continue;
        for (int n = 0; n < counts[k]; ++n) p.haipai[slot++] = static_cast<std::int8_t>(code);
    }
    p.haipai[HP_LAST_HAI] = code_of_index(wall[HAND_TILES - 1]);
    p.haipai[HP_FROM_WIND] = 1;
    p.haipai[HP_OWN_WIND] = 1;
    p.haipai[HP_ROUND_WIND] = 1;
    p.haipai[HP_ENGINE_BYTE] = SYANTEN_UNKNOWN;
    p.haipai[HP_DORA_EXTRA] = 0;
    const int indicator = wall[HAND_TILES];
    p.dora[DORA_FIRST] = code_of_index(indicated_dora(indicator));
    for (int k = 0; k < REF_KINDS; ++k) p.mei[code_of_index(k)] = static_cast<std::int8_t>(counts[k]);
    ++p.mei[code_of_index(indicator)];
    return p;
}

bool write_class(const std::string& dir, int syanten, const std::string body) {
    const std::string path = dir + "/b_syanten" + std::to_string(syanten) + ".txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
        return false;
    }
    std::fprintf(f, "# corpus b: %d random concealed hands at %d shanten, seed %u (orvek-gen-corpus-b)\n",
                 CORPUS_B_PER_CLASS, syanten, CORPUS_B_SEED);
    std::fputs(body.c_str(), f);
    std::fclose(f);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvek-gen-corpus-b <output directory>\n");
        return 2;
    }
    std::mt19937 rng(CORPUS_B_SEED);
    std::string body[CORPUS_B_CLASSES];
    int have[CORPUS_B_CLASSES] = {};
    int full = 0;
    long dealt = 0;
    while (full < CORPUS_B_CLASSES) {
        int wall[WALL_TILES];
        shuffle_wall(wall, rng);
        ++dealt;
        int counts[REF_KINDS] = {};
        for (int i = 0; i < HAND_TILES; ++i) ++counts[wall[i]];
        const int s = ref_syanten(counts, 0);
        if (s < 0 || s >= CORPUS_B_CLASSES || have[s] == CORPUS_B_PER_CLASS) continue;
        body[s] += format_position(make_position(wall, s)) + "\n";
        if (++have[s] == CORPUS_B_PER_CLASS) ++full;
    }
    for (int s = 0; s < CORPUS_B_CLASSES; ++s)
        if (!write_class(argv[1], s, body[s])) return 1;
    std::printf("dealt %ld hands for %d positions\n", dealt, CORPUS_B_CLASSES * CORPUS_B_PER_CLASS);
    return 0;
}
