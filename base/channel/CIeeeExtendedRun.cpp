/*
 * Turns a run of ten-byte stored values into scaled float samples along two paths that must agree
 * bit for bit. DecodeScaled asks the processor for AVX2, lets the wide path take the groups of
 * four it can, and hands the remainder to the scalar loop, which does the whole run where AVX2 is
 * absent. The wide path also calls that loop for a group it cannot convert. A change to scaling or
 * rounding in one path has to be made in the other.
 */
#include "CIeeeExtendedRun.h"

#include "CIeeeExtended.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define ZVO_RUN_WIDE 1
#include <immintrin.h>
#else
#define ZVO_RUN_WIDE 0
#endif

namespace {

// Here count is the index to stop before, not a length: first 4 and count 8 decode values 4 to 7
// into out[4] to out[7].
size_t DecodeOneByOne(const unsigned char* values, size_t first, size_t count, double slope, double offset, float* out)
{
    for (size_t v = first; v < count; ++v)
        out[v] = static_cast<float>(CIeeeExtended::Decode(values + v * CIeeeExtended::BYTES) * slope + offset);
    return count;
}

#if ZVO_RUN_WIDE
// Four values at a time; returns how many were decoded (the rest are left: the last loads
// read sixteen bytes from where a value begins, never past the run). Products and sums
// stay apart (AVX2 without FMA), rounded as the value-by-value path rounds them.
__attribute__((target("avx2"))) size_t DecodeWide(const unsigned char* values, size_t count, double slope,
                                                  double offset, float* out)
{
    constexpr int B = CIeeeExtended::BYTES;
    // In each half: the significand's eight bytes, most significant last, then the sign
    // and exponent field's two.
    const __m256i order = _mm256_setr_epi8(9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -1, -1, -1, -1, -1, //
                                           9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -1, -1, -1, -1, -1);
    const __m256i exponent_mask = _mm256_set1_epi64x(0x7FFF);
    const __m256i sign_mask = _mm256_set1_epi64x(0x8000);
    const __m256i low_bits = _mm256_set1_epi64x(0x7FF);
    const __m256i fraction_mask = _mm256_set1_epi64x((int64_t{1} << 52) - 1);
    // The fields of normal doubles: 16383 - 1023 + 1 and the 2046 after it.
    const __m256i normal_first = _mm256_set1_epi64x(16383 - 1023 + 1);
    const __m256i normal_count = _mm256_set1_epi64x(2046);
    const __m256i shift = _mm256_set1_epi64x(16383 - 1023);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i minus_one = _mm256_set1_epi64x(-1);
    const __m256d scale = _mm256_set1_pd(slope);
    const __m256d add = _mm256_set1_pd(offset);
    size_t v = 0;
    // Five values must remain for a step of four: the last load covers bytes 30 to 45, past the
    // group's 40 bytes but inside the fifth value. A run of 8 gives one group and leaves four
    // values.
    for (; v + 5 <= count; v += 4) {
        const unsigned char* at = values + v * B;
        const __m256i a = _mm256_shuffle_epi8(
            _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(at + B), reinterpret_cast<const __m128i*>(at)), order);
        const __m256i b = _mm256_shuffle_epi8(_mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(at + 3 * B),
                                                                  reinterpret_cast<const __m128i*>(at + 2 * B)),
                                              order);
        // Values 0, 2 | 1, 3.
        const __m256i significand = _mm256_unpacklo_epi64(a, b);
        const __m256i field = _mm256_unpackhi_epi64(a, b);
        const __m256i exponent = _mm256_and_si256(field, exponent_mask);
        const __m256i from_first = _mm256_sub_epi64(exponent, normal_first);
        // The signed comparison tests bit 63, the integer bit; the low 11 bits must be clear
        // because a double has no room for them.
        const __m256i normal = _mm256_and_si256(
            _mm256_and_si256(_mm256_cmpgt_epi64(zero, significand),
                             _mm256_cmpeq_epi64(_mm256_and_si256(significand, low_bits), zero)),
            _mm256_and_si256(_mm256_cmpgt_epi64(from_first, minus_one), _mm256_cmpgt_epi64(normal_count, from_first)));
        const __m256i is_zero =
            _mm256_andnot_si256(_mm256_cmpeq_epi64(exponent, exponent_mask), _mm256_cmpeq_epi64(significand, zero));
        if (_mm256_movemask_epi8(_mm256_or_si256(normal, is_zero)) != -1) {
            DecodeOneByOne(values, v, v + 4, slope, offset, out);
            continue;
        }
        // For 1.0 the field 16383 becomes the double's exponent 1023; the mask drops the integer
        // bit, which a double only implies.
        const __m256i fields = _mm256_or_si256(_mm256_slli_epi64(_mm256_sub_epi64(exponent, shift), 52),
                                               _mm256_and_si256(_mm256_srli_epi64(significand, 11), fraction_mask));
        // A zero loses its exponent and fraction here and keeps its sign.
        const __m256i bits = _mm256_or_si256(_mm256_and_si256(fields, normal),
                                             _mm256_slli_epi64(_mm256_and_si256(field, sign_mask), 48));
        const __m256d scaled = _mm256_add_pd(_mm256_mul_pd(_mm256_castsi256_pd(bits), scale), add);
        const __m128 four = _mm256_cvtpd_ps(scaled);
        // The values stand in the order 0, 2, 1, 3 since the unpacking; this puts them back in
        // sequence.
        _mm_storeu_ps(out + v, _mm_shuffle_ps(four, four, _MM_SHUFFLE(3, 1, 2, 0)));
    }
    return v;
}

// The function attribute compiles AVX2 code whatever the build targets, so this must be asked
// before DecodeWide runs.
bool Wide()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

} // namespace

void CIeeeExtendedRun::DecodeScaled(const unsigned char* values, size_t count, double slope, double offset, float* out)
{
    size_t done = 0;
#if ZVO_RUN_WIDE
    if (Wide())
        done = DecodeWide(values, count, slope, offset, out);
#endif
    DecodeOneByOne(values, done, count, slope, offset, out);
}
