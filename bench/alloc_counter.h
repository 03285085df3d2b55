// Heap allocations seen by the benchmark binary (its global operator new is replaced).
#pragma once

// Allocations through operator new since the program started.
long allocation_count();
