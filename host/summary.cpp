// Summary figures and their JSON form.
#include "host/summary.h"

#include <algorithm>

namespace {

std::string json_string(const std::string& s) {
    std::string o = "\"";
    for (const char ch : s) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the `c < 0x20` test.
        // As unsigned they are copied unchanged, which keeps UTF-8 text intact.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            o += '\\';
            o += ch;
        } else if (c < 0x20) {
            // The escape takes six characters and the terminator, so 8 bytes are enough.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            o += buf;
        } else {
            o += ch;
        }
    }
    return o + "\"";
}

// JSON allows no comma after the last member, so the caller has to say which entry closes the
// object.
void write_times(std::FILE* out, const char* name, const std::vector<double>& us, bool last) {
    const TimeFigures f = time_figures(us);
    std::fprintf(out, "        \"%s\": {\"count\": %zu, \"median\": %.2f, \"p99\": %.2f, \"max\": %.2f}%s\n", name,
                 f.count, f.median, f.p99, f.max, last ? "" : ",");
}

void write_kind(std::FILE* out, const RunSummary& s, SeatKind kind, const char* name, bool last) {
    // All seats of one kind are merged into a single record, so the averages below are per seat
    // and game: two module seats with 100 games each divide by 200.
    SeatStats sum{};
    for (int k = 0; k < SEATS; ++k) {
        if (s.kind[k] != kind) continue;
        const SeatStats& st = s.stats[k];
        sum.games += st.games;
        sum.placement_sum += st.placement_sum;
        sum.final_score_sum += st.final_score_sum;
        sum.rounds_won += st.rounds_won;
        sum.dealt_in += st.dealt_in;
        sum.riichi += st.riichi;
        sum.calls += st.calls;
        sum.invalid_replies += st.invalid_replies;
        sum.ignored_replies += st.ignored_replies;
        sum.refused_riichi += st.refused_riichi;
    }
    // With no games played the divisor becomes 1 and the averages print as 0.
    const double g = sum.games > 0 ? static_cast<double>(sum.games) : 1.0;
    std::fprintf(out, "    \"%s\": {\n", name);
    std::fprintf(out, "      \"games\": %d,\n", sum.games);
    std::fprintf(out, "      \"average_placement\": %.3f,\n", static_cast<double>(sum.placement_sum) / g);
    std::fprintf(out, "      \"average_final_score\": %.1f,\n", static_cast<double>(sum.final_score_sum) / g);
    std::fprintf(out, "      \"rounds_won\": %d,\n", sum.rounds_won);
    std::fprintf(out, "      \"dealt_in\": %d,\n", sum.dealt_in);
    std::fprintf(out, "      \"riichi\": %d,\n", sum.riichi);
    std::fprintf(out, "      \"calls\": %d,\n", sum.calls);
    std::fprintf(out, "      \"invalid_replies\": %d,\n", sum.invalid_replies);
    // Decided before the last counters are written, because the comma after refused_riichi depends
    // on whether the time block follows.
    const bool timed = kind == SeatKind::Module && s.times != nullptr;
    std::fprintf(out, "      \"ignored_replies\": %d,\n", sum.ignored_replies);
    std::fprintf(out, "      \"refused_riichi\": %d%s\n", sum.refused_riichi, timed ? "," : "");
    if (timed) {
        std::fprintf(out, "      \"call_time_us\": {\n");
        write_times(out, "all", s.times->all, false);
        write_times(out, "own_turn", s.times->own_turn, false);
        write_times(out, "action", s.times->action, true);
        std::fprintf(out, "      }\n");
    }
    std::fprintf(out, "    }%s\n", last ? "" : ",");
}

}  // namespace

// The durations are taken by value because they are sorted here; the caller's vector keeps its
// order of calls. An empty one gives zeros in all four figures.
TimeFigures time_figures(std::vector<double> us) {
    TimeFigures f{us.size(), 0.0, 0.0, 0.0};
    if (us.empty()) return f;
    std::sort(us.begin(), us.end());
    const std::size_t n = us.size();
    // An even count has no middle element, so the two around the middle are averaged: for n = 4
    // these are us[1] and us[2].
    f.median = n % 2 == 1 ? us[n / 2] : (us[n / 2 - 1] + us[n / 2]) / 2.0;
    // The rank counts from 1, hence the index rank - 1 below. For n = 150 it is 14949 / 100 = 149,
    // so us[148]; up to n = 99 it equals n and p99 is the maximum.
    std::size_t rank = (99 * n + 99) / 100;  // ceil(0.99 n)
    if (rank < 1) rank = 1;
    f.p99 = us[rank - 1];
    f.max = us[n - 1];
    return f;
}

void write_summary(std::FILE* out, const RunSummary& s) {
    bool has[2] = {false, false};
    // Index 1 stands for module seats and 0 for bots; a kind that no seat has is left out of the
    // output.
    for (int k = 0; k < SEATS; ++k) has[s.kind[k] == SeatKind::Module ? 1 : 0] = true;
    std::fprintf(out, "{\n");
    std::fprintf(out, "  \"games\": %d,\n", s.games);
    std::fprintf(out, "  \"seed\": %u,\n", static_cast<unsigned>(s.seed));
    std::fprintf(out, "  \"rounds\": %lld,\n", s.rounds);
    std::fprintf(out, "  \"seats\": [");
    for (int k = 0; k < SEATS; ++k)
        std::fprintf(out, "%s\"%s\"", k > 0 ? ", " : "", s.kind[k] == SeatKind::Module ? "module" : "bot");
    std::fprintf(out, "],\n");
    if (has[1]) {
        // Path and name are free text, and a path may hold backslashes, so they go through
        // json_string, while the fixed seat names are printed directly.
        std::fprintf(out, "  \"module\": %s,\n", json_string(s.module_path).c_str());
        std::fprintf(out, "  \"module_name\": %s,\n", json_string(s.module_name).c_str());
    }
    std::fprintf(out, "  \"kinds\": {\n");
    // The module entry takes a comma only when a bot entry follows.
    if (has[1]) write_kind(out, s, SeatKind::Module, "module", !has[0]);
    if (has[0]) write_kind(out, s, SeatKind::Bot, "bot", true);
    std::fprintf(out, "  }\n}\n");
}
