#pragma once

#include <immintrin.h>

// Two doubles in one SSE register (a GCC/Clang vector extension; the arithmetic is lane-wise and
// exactly that of plain doubles).
typedef double Double2 __attribute__((vector_size(16)));

// Two doubles from p, which need not be 16-byte aligned.
inline Double2 Load2(const double* p) {
    Double2 v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

// Code compiled for AVX2 (chosen at run time by HasAvx2) uses the AVX intrinsics: separate
// multiplies and adds, lane-wise exactly those of plain doubles; the target leaves out FMA, so
// nothing is contracted.
#define ZELKON_AVX2 __attribute__((target("avx2")))

// This processor and its operating system run AVX2 code.
inline bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
