#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Texts drawn whole in the fixed rectangles the layout gives them: a caption gets a smaller font
// where the control is too narrow for it, and the info panel's lines close up where they are too
// many for its height.
namespace qytxt::win32 {

// The window's font at every pixel height it is drawn at, made when first asked for.
class FontSizes {
public:
    FontSizes() = default;
    ~FontSizes();
    FontSizes(const FontSizes&) = delete;
    FontSizes& operator=(const FontSizes&) = delete;

    // Forgets every font made so far (after a change of face or DPI); the base is `pixels` tall.
    void reset(const std::wstring& face, int pixels);
    HFONT base() { return at(m_basePixels); }
    int basePixels() const { return m_basePixels; }
    HFONT at(int pixels);

private:
    std::wstring m_face;
    int m_basePixels = 12;
    std::map<int, HFONT> m_fonts;
};

// The lines of a caption (at "\r\n" or "\n").
std::vector<std::wstring> linesOf(std::wstring_view text);

// The largest font, up to the base, in which every line of `text` is at most `width` wide and all of
// them together at most `height` tall.
HFONT fittedFont(HDC dc, FontSizes& fonts, std::wstring_view text, int width, int height);

// Draws the info panel's text into `area`: its paragraphs wrapped at word boundaries, a blank line
// between two becoming a small gap, in the largest font up to the base that fits.
void drawInfoText(HDC dc, FontSizes& fonts, std::wstring_view text, const RECT& area);

} // namespace qytxt::win32
