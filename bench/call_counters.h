// Counts of engine calls seen by the bench tools, taken by link-time wrappers in the tool binary only.
#pragma once

// Reset before a decision, read after it.
struct CallCounters {
    long calc_prob;       // calls of calc_prob
    long enumerations;    // target enumerations of eval_tehai
    long targets_logged;  // records counted into the target logs of those enumerations
};

extern CallCounters g_call_counters;

// True when the binary counts logged targets (the enumeration is wrapped).
bool counts_targets();
