// Placeholder lookup until the generated table lands: every key misses.
#include "probtable/lookup_prob.h"

#include "common/types.h"

double lookup_prob(std::int32_t, std::int32_t, const std::int8_t*, const std::int8_t*) { return PROB_MISS; }
