#pragma once

// Two doubles in one SSE register (a GCC/Clang vector extension; the arithmetic is lane-wise and
// exactly that of plain doubles).
typedef double Double2 __attribute__((vector_size(16)));

// Two doubles from p, which need not be 16-byte aligned.
inline Double2 Load2(const double* p) {
    Double2 v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
