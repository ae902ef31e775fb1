// Counts heap allocations in a benchmark program: AllocationCounter.cpp replaces the
// global operator new of every program it is linked into.
#pragma once

namespace pw::bench {

/// Allocations made so far by the whole program.
long long AllocationCount();

}  // namespace pw::bench
