// The engine's colour value.
#pragma once

#include <cstdint>

// An opaque-by-default RGBA colour. The engine runs without the toolkit's GUI library,
// so records keep their colours in this value type; the chart and application code turn
// it into the toolkit's colour where it is drawn.
class CZvoColour
{
public:
    constexpr CZvoColour() = default;
    constexpr CZvoColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
        : m_red(red), m_green(green), m_blue(blue), m_alpha(alpha), m_ok(true)
    {
    }

    constexpr uint8_t Red() const { return m_red; }
    constexpr uint8_t Green() const { return m_green; }
    constexpr uint8_t Blue() const { return m_blue; }
    constexpr uint8_t Alpha() const { return m_alpha; }
    // False for a default-constructed colour that was never set.
    constexpr bool IsOk() const { return m_ok; }

    void Set(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255)
    {
        *this = CZvoColour(red, green, blue, alpha);
    }
    // 0x00BBGGRR, the toolkit's packed form.
    constexpr uint32_t GetRGB() const { return m_red | (m_green << 8) | (uint32_t(m_blue) << 16); }

    constexpr bool operator==(const CZvoColour& other) const
    {
        return m_ok == other.m_ok && m_red == other.m_red && m_green == other.m_green && m_blue == other.m_blue &&
               m_alpha == other.m_alpha;
    }
    constexpr bool operator!=(const CZvoColour& other) const { return !(*this == other); }

private:
    uint8_t m_red = 0;
    uint8_t m_green = 0;
    uint8_t m_blue = 0;
    uint8_t m_alpha = 255;
    bool m_ok = false;
};
