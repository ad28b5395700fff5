#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qytxt::split {

// A regular expression (Perl's syntax) matched against one UTF-8 line at a time, character by
// character: `.` and `[一二三]` take a whole character. Copies share one compiled pattern, and one
// pattern may be matched on several threads at once.
class LinePattern {
public:
    // Nothing when the pattern does not compile; `error` then says why, in English.
    static std::optional<LinePattern> compile(std::string_view utf8Pattern, std::string* error = nullptr);

    // Whether it matches some of the line. `groups`, when given, receives the text of the capture
    // groups 1, 2, … (empty for one that took no part). A line that is no valid UTF-8, or that the
    // pattern would take too long over, is not matched.
    bool matches(std::string_view utf8Line, std::span<std::string_view> groups = {}) const;

    // Whether some line that starts with `c` may be matched from its start: false means no such
    // line ever is, so a scan may pass those lines over unread.
    bool mayStartWith(char32_t c) const;

private:
    struct Code;
    std::shared_ptr<const Code> m_code;
};

} // namespace qytxt::split
