// The locale-free text stream: words, integers of every width, doubles, lines and single
// characters, in an order the input's first byte chooses, over the rest of the input.
#include "FuzzHarness.h"
#include "wxCLocaleTextInputStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const unsigned plan = data[0];
    wxMemoryInputStream bytes = zvofuzz::Bytes(data + 1, size - 1);
    wxCLocaleTextInputStream text(bytes, (plan & 0x80) ? wxString(wxT(",;")) : wxString(wxT(" \t")), wxConvUTF8);
    // Every call takes at least one byte or ends at the stream's end, so size + 2 calls
    // read it all; more would only show a reader that stops taking bytes.
    for (size_t call = 0; call < size + 2 && !bytes.Eof(); ++call) {
        switch ((plan + call) % 12) {
        case 0:
            text.ReadWord();
            break;
        case 1:
            text.Read32();
            break;
        case 2:
            text.Read32S();
            break;
        case 3:
            text.Read16(16);
            break;
        case 4:
            text.Read16S();
            break;
        case 5:
            text.Read8();
            break;
        case 6:
            text.Read8S(8);
            break;
        case 7:
            text.ReadDouble();
            break;
        case 8:
            wxCLocaleTextInputStream::String2Double(text.ReadLine(), '.');
            break;
        case 9:
            text.NextChar();
            break;
        case 10:
            text.NextNonSeparators();
            break;
        default: {
            float value = 0;
            text >> value;
        }
        }
    }
    return 0;
}
