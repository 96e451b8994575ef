// The state of the processor's vector unit between the windows' code and
// the numeric loops.  Code compiled for the wider vector registers (some of
// the libraries a window calls) may return with their upper halves in use;
// on many x86-64 processors every later instruction on the narrow registers
// then waits on those halves, which makes a sweep or a synthesis several
// times slower.  One instruction clears them; it exists only where the
// processor has those registers, so it is asked first.
#pragma once

namespace filter {

inline void clearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide) __asm__ volatile("vzeroupper");
#endif
}

}  // namespace filter
