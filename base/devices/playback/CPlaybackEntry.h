// The replay that the entry "playback.txt" of a playback file holds.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

class wxInputStream;

// The entry is UTF-8 text: a header of lines up to and including the first line that holds
// "END_HEADER", then the samples. A header line is recognised by the first of the keys
// END_HEADER, SPEED, REPEAT_COUNT, NUM_CHANNELS and CH_OPTIONS that occurs anywhere in it;
// its tokens are split at blanks (a tab is no separator). The value of SPEED, REPEAT_COUNT and
// NUM_CHANNELS is the line's second token, leading white space removed, read as its leading
// decimal digits with an optional sign (1000.5 gives 1000); a value without digits leaves the
// key as it was. A later value overrides an earlier one; each CH_OPTIONS line adds its tokens
// after the first as channel names. The samples are the words after the header (split at
// blanks, tabs and line ends) that read in full as numbers with a point as decimal separator,
// whatever the locale; other words are skipped. Rows of NUM_CHANNELS samples follow one
// another; a trailing partial row is dropped.
class CPlaybackEntry
{
public:
    static constexpr int DEFAULT_SPEED = 1000;
    static constexpr int DEFAULT_NUM_CHANNELS = 4;
    // The analog inputs a mapped channel index can address.
    static constexpr int MAX_NUM_CHANNELS = 65;

    // Reads the entry: 0; 7 when the entry cannot be read to its end, when the header holds a
    // speed outside 1 to MaxSpeed() or a channel count outside 1 to 65 (HasValidHeader false
    // in all three), or when no whole row of samples was read (the header values are kept
    // then); 23 when memory runs out.
    int Read(wxInputStream& entry);
    // The same over the entry's bytes.
    int Parse(const std::string& text);

    // The highest sampling speed a recording takes: a replay records at the file's speed.
    static int MaxSpeed();

    int GetRowCount() const { return m_num_channels > 0 ? static_cast<int>(m_samples.size() / m_num_channels) : 0; }
    // True when the header itself was sound (whatever the samples).
    bool HasValidHeader() const { return m_header_valid; }

    int m_speed = DEFAULT_SPEED;
    int m_repeat_count = 0;
    int m_num_channels = DEFAULT_NUM_CHANNELS;
    wxArrayString m_names;
    std::vector<float> m_samples;

private:
    // Splits off the header; where the samples begin, or npos without END_HEADER.
    size_t ParseHeader(const std::string& text);
    void ParseHeaderLine(const std::string& line);
    void ParseSamples(const std::string& text, size_t from);

    bool m_header_valid = true;
};
