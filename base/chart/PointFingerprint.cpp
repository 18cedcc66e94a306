// Series' points folded into a few words.
#include "PointFingerprint.h"

#include "CLineOutline.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#define ZVO_PRINT_WIDE 1
#include <immintrin.h>
#else
#define ZVO_PRINT_WIDE 0
#endif

namespace {

// The lanes' first values and keys, and the key's step from stripe to stripe (odd numbers
// of mixed bits).
constexpr uint64_t START[4] = {0x9e3779b185ebca87ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull,
                               0x85ebca77c2b2ae63ull};
constexpr uint64_t KEYS[4] = {0xbe4ba423396cfeb8ull, 0x1cad21f72c81017cull, 0xdb979083e96dd4deull,
                              0x1f67b3b7a4a44072ull};
constexpr uint64_t KEY_STEP = 0x27d4eb2f165667c5ull;

void FoldBaseline(const unsigned char* bytes, size_t stripes, uint64_t acc[4])
{
    uint64_t key[4] = {KEYS[0], KEYS[1], KEYS[2], KEYS[3]};
    for (size_t s = 0; s < stripes; ++s, bytes += 4 * sizeof(uint64_t)) {
        uint64_t words[4];
        std::memcpy(words, bytes, sizeof words);
        for (int j = 0; j < 4; ++j) {
            const uint64_t x = words[j] ^ key[j];
            acc[j] += (x & 0xffffffffull) * (x >> 32) + words[j ^ 1];
            key[j] += KEY_STEP;
        }
    }
}

#if ZVO_PRINT_WIDE
// The four lanes in one register: the products of the halves (_mm256_mul_epu32 takes each
// lane's low half) and the words beside (the two words of each half swapped).
__attribute__((target("avx2"))) void FoldWide(const unsigned char* bytes, size_t stripes, uint64_t acc[4])
{
    __m256i sums = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(acc));
    __m256i key = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(KEYS));
    const __m256i step = _mm256_set1_epi64x(static_cast<long long>(KEY_STEP));
    for (size_t s = 0; s < stripes; ++s, bytes += sizeof(__m256i)) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
        const __m256i x = _mm256_xor_si256(d, key);
        const __m256i product = _mm256_mul_epu32(x, _mm256_srli_epi64(x, 32));
        sums = _mm256_add_epi64(sums, _mm256_add_epi64(product, _mm256_shuffle_epi32(d, _MM_SHUFFLE(1, 0, 3, 2))));
        key = _mm256_add_epi64(key, step);
    }
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(acc), sums);
}
#endif

} // namespace

namespace pointprint {

void FoldStripes(const wxPoint2DDouble* points, size_t n, uint64_t folded[4], bool wide)
{
    static_assert(sizeof(wxPoint2DDouble) == 2 * sizeof(uint64_t), "points are two doubles");
    const auto* bytes = reinterpret_cast<const unsigned char*>(points);
    std::memcpy(folded, START, sizeof START);
#if ZVO_PRINT_WIDE
    if (wide) {
        FoldWide(bytes, n / 2, folded);
        return;
    }
#endif
    static_cast<void>(wide);
    FoldBaseline(bytes, n / 2, folded);
}

void FoldStripes(const wxPoint2DDouble* points, size_t n, uint64_t folded[4])
{
    static const bool wide = CLineOutline::HasWideUnits();
    FoldStripes(points, n, folded, wide);
}

} // namespace pointprint
