#pragma once

// On x86-64 Linux the hot loops are compiled twice, for the baseline and for
// AVX2 with FMA (the x86-64-v3 level), and the loader picks the one the
// processor runs.
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define TESSALUMEN_VECTOR_CLONES __attribute__ ((target_clones ("arch=x86-64-v3", "default")))
#else
#define TESSALUMEN_VECTOR_CLONES
#endif
