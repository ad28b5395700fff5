#include "win32/fitted_text.h"

#include <algorithm>

namespace qytxt::win32 {

namespace {

// What a blank line between two paragraphs of the info panel becomes at most, at 96 dpi's 12 pixels.
constexpr int kLargestGapInEms = 2; // of 4: half an em
constexpr int kSmallestPixels = 6;

struct Paragraph {
    std::wstring text;
    bool gapBefore = false;
};

std::vector<Paragraph> paragraphsOf(std::wstring_view text)
{
    std::vector<Paragraph> paragraphs;
    bool blankSeen = false;
    for (std::wstring& line : linesOf(text)) {
        if (line.empty()) {
            blankSeen = true;
            continue;
        }
        paragraphs.push_back({std::move(line), blankSeen && !paragraphs.empty()});
        blankSeen = false;
    }
    return paragraphs;
}

constexpr UINT kWrapped = DT_LEFT | DT_TOP | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

int wrappedHeight(HDC dc, const std::wstring& text, int width)
{
    RECT rect{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, kWrapped | DT_CALCRECT);
    return rect.bottom - rect.top;
}

} // namespace

FontSizes::~FontSizes()
{
    for (const auto& [pixels, font] : m_fonts)
        DeleteObject(font);
}

void FontSizes::reset(const std::wstring& face, int pixels)
{
    for (const auto& [size, font] : m_fonts)
        DeleteObject(font);
    m_fonts.clear();
    m_face = face;
    m_basePixels = std::max(1, pixels);
}

HFONT FontSizes::at(int pixels)
{
    pixels = std::clamp(pixels, 1, m_basePixels);
    auto found = m_fonts.find(pixels);
    if (found != m_fonts.end())
        return found->second;
    LOGFONTW font{};
    font.lfHeight = -pixels;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    m_face.copy(font.lfFaceName, LF_FACESIZE - 1);
    HFONT made = CreateFontIndirectW(&font);
    m_fonts.emplace(pixels, made);
    return made;
}

std::vector<std::wstring> linesOf(std::wstring_view text)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(L'\n', start);
        std::wstring_view line = text.substr(start, end == std::wstring_view::npos ? end : end - start);
        if (!line.empty() && line.back() == L'\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::wstring_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

HFONT fittedFont(HDC dc, FontSizes& fonts, std::wstring_view text, int width, int height)
{
    const std::vector<std::wstring> lines = linesOf(text);
    HGDIOBJ old = GetCurrentObject(dc, OBJ_FONT);
    HFONT chosen = fonts.base();
    for (int pixels = fonts.basePixels(); pixels >= kSmallestPixels; --pixels) {
        chosen = fonts.at(pixels);
        SelectObject(dc, chosen);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        LONG widest = 0;
        for (const std::wstring& line : lines) {
            SIZE size{};
            GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
            widest = std::max(widest, size.cx);
        }
        if (widest <= width && metrics.tmHeight * static_cast<LONG>(lines.size()) <= height)
            break;
    }
    SelectObject(dc, old);
    return chosen;
}

void drawInfoText(HDC dc, FontSizes& fonts, std::wstring_view text, const RECT& area)
{
    const std::vector<Paragraph> paragraphs = paragraphsOf(text);
    const int width = area.right - area.left, height = area.bottom - area.top;
    int gaps = 0;
    for (const Paragraph& paragraph : paragraphs)
        gaps += paragraph.gapBefore ? 1 : 0;
    // The largest font whose wrapped lines fit, with at least no gap at all between paragraphs.
    int natural = 0;
    for (int pixels = fonts.basePixels(); pixels >= kSmallestPixels; --pixels) {
        SelectObject(dc, fonts.at(pixels));
        natural = 0;
        for (const Paragraph& paragraph : paragraphs)
            natural += wrappedHeight(dc, paragraph.text, width);
        if (natural <= height)
            break;
    }
    const int largestGap = fonts.basePixels() * kLargestGapInEms / 4;
    const int gap = gaps > 0 ? std::clamp((height - natural) / gaps, 0, largestGap) : 0;
    int y = area.top;
    for (const Paragraph& paragraph : paragraphs) {
        if (paragraph.gapBefore)
            y += gap;
        RECT line{area.left, y, area.right, area.bottom};
        y += DrawTextW(dc, paragraph.text.c_str(), static_cast<int>(paragraph.text.size()), &line, kWrapped);
    }
}

} // namespace qytxt::win32
