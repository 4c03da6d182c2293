#pragma once

// Hot loops get an AVX2 clone chosen once at load time. The thread sanitizer's
// runtime is not yet started when those choosers run, so its builds keep the
// plain version only.
#if defined(__SANITIZE_THREAD__)
#define ZARN_SIMD_CLONES
#else
#define ZARN_SIMD_CLONES [[gnu::target_clones("avx2", "default")]]
#endif
