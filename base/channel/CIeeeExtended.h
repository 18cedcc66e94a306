// The 80-bit extended floating-point format of the channel buffer files.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// Ten bytes, most significant first: the sign bit and a 15-bit exponent biased by 16383,
// then a 64-bit significand whose integer bit (bit 63) is set for every non-zero value.
// Every double converts exactly and reads back exactly. Zero of either sign is written as
// ten zero bytes; infinity and not-a-number as the exponent 0x7FFF with a zero
// significand, infinity with its sign and not-a-number without; an exponent of 0x7FFF
// reads back as infinity with its sign.
class CIeeeExtended
{
public:
    static constexpr int BYTES = 10;

    CIeeeExtended() = delete;

    static void Encode(double x, unsigned char* out)
    {
        uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        const unsigned sign = static_cast<unsigned>(bits >> 63) << 15;
        const unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7FF;
        const uint64_t fraction = bits & FRACTION_MASK;
        unsigned field;
        uint64_t significand;
        if (exponent == 0x7FF) {
            field = (fraction == 0 ? sign : 0) | 0x7FFF;
            significand = 0;
        } else if (exponent != 0) {
            field = sign | (exponent + EXPONENT_SHIFT);
            significand = INTEGER_BIT | (fraction << 11);
        } else if (fraction != 0) {
            // A subnormal double: normalised, its exponent lies inside the 15 bits.
            const int shift = __builtin_clzll(fraction);
            field = sign | static_cast<unsigned>(SUBNORMAL_FIELD - shift);
            significand = fraction << shift;
        } else {
            field = 0;
            significand = 0;
        }
        out[0] = static_cast<unsigned char>(field >> 8);
        out[1] = static_cast<unsigned char>(field);
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // The whole files of an import pass through here: one store instead of eight.
        const uint64_t most_significant_first = __builtin_bswap64(significand);
        std::memcpy(out + 2, &most_significant_first, sizeof most_significant_first);
#else
        for (int i = 0; i < 8; ++i)
            out[2 + i] = static_cast<unsigned char>(significand >> (56 - 8 * i));
#endif
    }

    static double Decode(const unsigned char* in)
    {
        const unsigned field = Field(in);
        const uint64_t significand = Significand(in);
        const unsigned exponent = field & 0x7FFF;
        // A normal double (its bits are the fields moved into place) or zero: nearly every
        // value of a recording, told without a branch on its sign or its kind, which come in
        // no order a branch could foresee.
        const uint64_t normal = (significand >> 63) & static_cast<uint64_t>((significand & 0x7FF) == 0) &
                                static_cast<uint64_t>(exponent - (EXPONENT_SHIFT + 1) < 0x7FEu);
        const uint64_t zero = static_cast<uint64_t>(significand == 0) & static_cast<uint64_t>(exponent != 0x7FFF);
        if ((normal | zero) != 0) {
            const uint64_t fields =
                (static_cast<uint64_t>(exponent - EXPONENT_SHIFT) << 52) | ((significand >> 11) & FRACTION_MASK);
            const uint64_t bits = (fields & (uint64_t{0} - normal)) | (static_cast<uint64_t>(field & 0x8000) << 48);
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        const double value =
            exponent == 0x7FFF ? HUGE_VAL
                               : std::ldexp(static_cast<double>(significand), static_cast<int>(exponent) - 16383 - 63);
        return (field & 0x8000) != 0 ? -value : value;
    }

private:
    static unsigned Field(const unsigned char* in)
    {
        return (static_cast<unsigned>(in[0]) << 8) | in[1];
    }

    static uint64_t Significand(const unsigned char* in)
    {
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        uint64_t most_significant_first;
        std::memcpy(&most_significant_first, in + 2, sizeof most_significant_first);
        return __builtin_bswap64(most_significant_first);
#else
        uint64_t significand = 0;
        for (int i = 0; i < 8; ++i)
            significand = (significand << 8) | in[2 + i];
        return significand;
#endif
    }

    static constexpr uint64_t FRACTION_MASK = (uint64_t{1} << 52) - 1;
    static constexpr uint64_t INTEGER_BIT = uint64_t{1} << 63;
    // A double's biased exponent plus this is the extended format's exponent field.
    static constexpr unsigned EXPONENT_SHIFT = 16383 - 1023;
    // Field of the subnormal double 2^-1074 before its normalising shift is taken off.
    static constexpr int SUBNORMAL_FIELD = 16383 - 1074 + 63;
};
