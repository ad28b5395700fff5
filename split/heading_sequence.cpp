#include "split/heading_sequence.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace qytxt::split {
namespace {

// Between two lines of a table of contents: nothing, or one line this short (a page number, a
// dotted leader).
constexpr std::int64_t kThinGapCharacters = 10;
// A table of contents without a title or headings that come back elsewhere lists at least this many.
constexpr std::size_t kUntitledContents = 6;
// A run of numbered lines: at least this many, the text between them this long at the median, and
// most of them after the end of a sentence (a page number falls anywhere in one).
constexpr std::size_t kShortestRun = 3;
constexpr std::int64_t kRunGapCharacters = 150;
constexpr double kRunSentenceEnds = 0.6;
// Runs of one series that may still go on; older ones end.
constexpr std::size_t kOpenRuns = 8;

enum class Fate : std::uint8_t { Pending, Chapter, Dropped, Listed };

// A line as compared with others: its letters, digits and Chinese characters, full-width ones as
// ASCII, without blanks and punctuation.
std::u32string comparable(std::string_view utf8)
{
    std::u32string key;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        auto c = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        if (c >= U'\uFF01' && c <= U'\uFF5E')
            c -= 0xFEE0; // full-width ASCII
        const bool ascii = (c >= U'0' && c <= U'9') || ((c | 0x20) >= U'a' && (c | 0x20) <= U'z');
        const bool punctuation = (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) ||
                                 (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
        if (ascii || (c >= 0x3400 && !punctuation))
            key += c;
    }
    return key;
}

std::size_t hashOf(const std::u32string& key)
{
    return std::hash<std::u32string>{}(key);
}

bool isDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// The key without the digits it ends with, when something comes before them: 第十二章法律的分类18
// is 第十二章法律的分类 on page 18.
std::u32string withoutPageNumber(std::u32string key)
{
    const std::size_t kept = key.find_last_not_of(U"0123456789");
    if (kept != std::u32string::npos)
        key.resize(kept + 1);
    return key;
}

bool endsWithDigit(std::string_view utf8)
{
    // ASCII digits, or full-width ones (EF BC 90 to EF BC 99).
    return !utf8.empty() &&
           (isDigit(static_cast<unsigned char>(utf8.back())) ||
            (utf8.size() >= 3 && utf8.substr(utf8.size() - 3, 2) == "\xEF\xBC" &&
             static_cast<unsigned char>(utf8.back()) >= 0x90 && static_cast<unsigned char>(utf8.back()) <= 0x99));
}

class Chooser {
public:
    Chooser(HeadingCandidates& candidates, std::int64_t bytesPerCharacter)
        : m_all(candidates), m_candidates(candidates.lines), m_bytesPerCharacter(bytesPerCharacter),
          m_fates(m_candidates.size())
    {
        // Lines are compared by the hashes of their keys: a collision costs a wrong guess, not a byte.
        m_keys.reserve(m_candidates.size());
        for (const HeadingCandidate& candidate : m_candidates)
            m_keys.push_back(hashOf(comparable(m_all.text(candidate))));
        m_sortedKeys = m_keys;
        std::sort(m_sortedKeys.begin(), m_sortedKeys.end());
        m_textLinesBefore.reserve(m_candidates.size() + 1);
        m_textBytesBefore.reserve(m_candidates.size() + 1);
        m_textLinesBefore.push_back(0);
        m_textBytesBefore.push_back(0);
        for (const HeadingCandidate& candidate : m_candidates) {
            m_textLinesBefore.push_back(m_textLinesBefore.back() + candidate.textLines);
            m_textBytesBefore.push_back(m_textBytesBefore.back() + candidate.textBytes);
        }
    }

    ChapterList choose()
    {
        findContents();
        dropPageHeaders();
        acceptNumberedRuns();
        // What the choice needed goes, and then the candidates, before the list is made of them.
        std::vector<std::size_t>().swap(m_keys);
        std::vector<std::size_t>().swap(m_sortedKeys);
        std::vector<std::int64_t>().swap(m_textLinesBefore);
        std::vector<std::int64_t>().swap(m_textBytesBefore);
        struct Chapter {
            std::int64_t offset;
            std::size_t textAt;
            std::uint16_t textSize;
        };
        std::vector<Chapter> chapters;
        chapters.reserve(static_cast<std::size_t>(std::count(m_fates.begin(), m_fates.end(), Fate::Chapter)));
        for (std::size_t i = 0; i < m_candidates.size(); ++i)
            if (m_fates[i] == Fate::Chapter)
                chapters.push_back({m_candidates[i].offset, m_candidates[i].textAt, m_candidates[i].textSize});
        std::vector<Fate>().swap(m_fates);
        std::deque<HeadingCandidate>().swap(m_all.lines);
        ChapterList list;
        list.headings.reserve(chapters.size());
        for (const Chapter& chapter : chapters)
            list.headings.push_back({chapter.offset, m_all.texts.substr(chapter.textAt, chapter.textSize)});
        list.contents = std::move(m_contents);
        return list;
    }

private:
    bool isThinGap(const HeadingCandidate& candidate) const
    {
        return candidate.textLines == 0 ||
               (candidate.textLines == 1 && candidate.textBytes <= kThinGapCharacters * m_bytesPerCharacter);
    }

    // Stretches of lines with no text between them; those that list what comes back elsewhere, or
    // that have a title, or that are long, are tables of contents. A title (目录) starts a stretch,
    // and so does a line that repeats one the stretch holds, or holds one of its first headings
    // (正文 第一章 after 第一章): that is the first chapter, straight after the list.
    void findContents()
    {
        for (std::size_t first = 0; first < m_candidates.size();) {
            Stretch stretch;
            stretch.hold(m_candidates[first], textOf(first), m_keys[first]);
            std::size_t end = first + 1;
            while (end < m_candidates.size() && isThinGap(m_candidates[end]) &&
                   m_candidates[end].line.kind != HeadingKind::Contents && !stretch.repeats(textOf(end), m_keys[end])) {
                stretch.hold(m_candidates[end], textOf(end), m_keys[end]);
                ++end;
            }
            judgeStretch(first, end);
            first = end;
        }
    }

    class Stretch {
    public:
        void hold(const HeadingCandidate& candidate, std::string_view text, std::size_t key)
        {
            m_held.insert(key);
            if (candidate.line.kind == HeadingKind::Heading && m_firstHeadings.size() < kHeadingsLookedFor)
                m_firstHeadings.push_back(withoutPageNumber(comparable(text)));
        }

        bool repeats(std::string_view line, std::size_t key) const
        {
            if (m_held.contains(key))
                return true;
            const std::u32string text = comparable(line);
            return std::any_of(m_firstHeadings.begin(), m_firstHeadings.end(), [&text](const std::u32string& heading) {
                return heading.size() >= 2 && text.find(heading) != std::u32string::npos;
            });
        }

    private:
        static constexpr std::size_t kHeadingsLookedFor = 4;
        std::unordered_set<std::size_t> m_held;
        std::vector<std::u32string> m_firstHeadings;
    };

    void judgeStretch(std::size_t first, std::size_t end)
    {
        std::optional<std::size_t> title;
        std::size_t entries = 0;
        std::size_t strong = 0;
        std::size_t comingBack = 0;
        std::unordered_map<std::size_t, std::size_t> inside;
        for (std::size_t i = first; i < end; ++i)
            ++inside[m_keys[i]];
        for (std::size_t i = first; i < end; ++i) {
            const HeadingKind kind = m_candidates[i].line.kind;
            if (kind == HeadingKind::Contents) {
                title = title.value_or(i);
                continue;
            }
            ++entries;
            if (kind == HeadingKind::Heading) {
                ++strong;
                comingBack += keyCount(m_keys[i]) > inside.at(m_keys[i]) ? 1U : 0U;
            }
        }
        // Without a title, numbered lines alone are a list in the text, not a table of contents.
        const bool listing = entries >= 2 && (title || (strong >= kShortestRun && 2 * comingBack >= strong) ||
                                              strong >= kUntitledContents);
        if (listing) {
            std::fill(m_fates.begin() + static_cast<std::ptrdiff_t>(first),
                      m_fates.begin() + static_cast<std::ptrdiff_t>(end), Fate::Listed);
            const std::size_t shown = title.value_or(first);
            m_contents.push_back(
                {m_candidates[first].offset, title ? std::string(textOf(shown)) : std::string("目录"), entries});
            return;
        }
        // A title with no list after it: the list is text the rules do not take.
        for (std::size_t i = first; i < end; ++i) {
            if (m_candidates[i].line.kind == HeadingKind::Contents) {
                m_fates[i] = Fate::Listed;
                m_contents.push_back({m_candidates[i].offset, std::string(textOf(i)), 0});
            }
        }
    }

    // A heading that repeats the one before it, alone or with a page number, or one kept earlier
    // with a page number: a page header of a scanned book.
    void dropPageHeaders()
    {
        std::unordered_set<std::size_t> kept;
        std::optional<std::u32string> last;
        for (std::size_t i = 0; i < m_candidates.size(); ++i) {
            if (m_fates[i] != Fate::Pending || m_candidates[i].line.kind != HeadingKind::Heading)
                continue;
            std::u32string key = comparable(textOf(i));
            bool header = last && key == *last;
            if (!header && endsWithDigit(textOf(i))) {
                const std::u32string stripped = withoutPageNumber(key);
                header = kept.contains(hashOf(stripped)) ||
                         (last && !last->empty() && stripped.starts_with(*last) &&
                          (stripped.size() == last->size() || !isDigit(stripped[last->size()])));
            }
            m_fates[i] = header ? Fate::Dropped : Fate::Chapter;
            if (!header) {
                kept.insert(m_keys[i]);
                last = std::move(key);
            }
        }
    }

    struct Run {
        std::vector<std::size_t> members;
    };

    // Numbered lines of one series that follow each other in order (1, 2, 3 or 4.1, 4.2, 5.1),
    // with text between them as chapters have.
    void acceptNumberedRuns()
    {
        std::unordered_map<std::uint32_t, std::vector<Run>> open;
        std::vector<Run> finished;
        for (std::size_t i = 0; i < m_candidates.size(); ++i) {
            const HeadingCandidate& candidate = m_candidates[i];
            if (m_fates[i] != Fate::Pending || candidate.line.kind != HeadingKind::Numbered)
                continue;
            std::vector<Run>& runs = open[candidate.line.series];
            const auto continued = std::find_if(runs.rbegin(), runs.rend(), [&](const Run& run) {
                return comesNext(m_candidates[run.members.back()].line.number, candidate.line.number);
            });
            if (continued != runs.rend()) {
                continued->members.push_back(i);
            } else if (opensRun(candidate.line.number)) {
                if (runs.size() == kOpenRuns) {
                    finished.push_back(std::move(runs.front()));
                    runs.erase(runs.begin());
                }
                runs.push_back({{i}});
            }
        }
        for (auto& [series, runs] : open)
            for (Run& run : runs)
                finished.push_back(std::move(run));
        for (const Run& run : finished)
            if (isChapterRun(run))
                for (const std::size_t member : run.members)
                    m_fates[member] = Fate::Chapter;
    }

    bool isChapterRun(const Run& run) const
    {
        if (run.members.size() < kShortestRun)
            return false;
        std::vector<std::int64_t> gaps;
        for (std::size_t k = 1; k < run.members.size(); ++k) {
            const std::size_t from = run.members[k - 1] + 1;
            const std::size_t to = run.members[k] + 1;
            if (m_textLinesBefore[to] == m_textLinesBefore[from])
                return false; // no text between two of them: a list, or a table of contents
            gaps.push_back(m_textBytesBefore[to] - m_textBytesBefore[from]);
        }
        const auto middle = gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2);
        std::nth_element(gaps.begin(), middle, gaps.end());
        if (*middle < kRunGapCharacters * m_bytesPerCharacter)
            return false;
        const auto sentenceEnds = std::count_if(run.members.begin(), run.members.end(),
                                                [this](std::size_t i) { return m_candidates[i].afterSentenceEnd; });
        return static_cast<double>(sentenceEnds) >= kRunSentenceEnds * static_cast<double>(run.members.size());
    }

    std::string_view textOf(std::size_t i) const { return m_all.text(m_candidates[i]); }

    // How many of the candidates have this key.
    std::size_t keyCount(std::size_t key) const
    {
        const auto [from, to] = std::equal_range(m_sortedKeys.begin(), m_sortedKeys.end(), key);
        return static_cast<std::size_t>(to - from);
    }

    HeadingCandidates& m_all;
    const std::deque<HeadingCandidate>& m_candidates;
    std::int64_t m_bytesPerCharacter;
    std::vector<Fate> m_fates;
    std::vector<std::size_t> m_keys;
    std::vector<std::size_t> m_sortedKeys;
    // [k]: the text between the lines, summed over the first k candidates.
    std::vector<std::int64_t> m_textLinesBefore;
    std::vector<std::int64_t> m_textBytesBefore;
    std::vector<Contents> m_contents;
};

} // namespace

void HeadingCandidates::add(HeadingCandidate candidate, std::string_view text)
{
    candidate.textAt = texts.size();
    candidate.textSize = static_cast<std::uint16_t>(std::min<std::size_t>(text.size(), UINT16_MAX));
    texts.append(text.substr(0, candidate.textSize));
    lines.push_back(candidate);
}

ChapterList chooseChapters(HeadingCandidates candidates, std::int64_t bytesPerCharacter)
{
    return Chooser(candidates, std::max<std::int64_t>(1, bytesPerCharacter)).choose();
}

} // namespace qytxt::split
