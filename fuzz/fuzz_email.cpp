// IsValidEmail and the pattern match under it agree with straightforward reference matchers on
// every input; libFuzzer's time limit catches a match that slows down on long input (the
// e-mail field holds 120 characters, the inputs run longer).
#include "FuzzText.h"
#include "rules/FieldRules.h"

#include <vector>

using namespace orivreg;
using namespace orivreg::fuzz;

namespace {

// Some character before an at sign, some after it, then a dot with two characters after it
// at least; no blank anywhere.
bool ReferenceEmail(const QString& text) {
    if (text.contains(u' ')) {
        return false;
    }
    const qsizetype n = text.size();
    for (qsizetype at = 1; at < n; ++at) {
        if (text.at(at) != u'@') {
            continue;
        }
        for (qsizetype dot = at + 2; dot <= n - 3; ++dot) {
            if (text.at(dot) == u'.') {
                return true;
            }
        }
    }
    return false;
}

// The pattern match by the book: "*" any run, "?" one character, anything else itself; the
// answers for the rest of text and pattern are remembered, so it stays quadratic.
class ReferenceMatcher {
public:
    ReferenceMatcher(const QString& text, const QString& pattern)
        : m_text(text),
          m_pattern(pattern),
          m_known(static_cast<size_t>((text.size() + 1) * (pattern.size() + 1)), kUnknown) {}

    bool Matches() { return Match(0, 0); }

private:
    static constexpr char kUnknown = 2;

    bool Match(qsizetype t, qsizetype p) {
        char& known = m_known[static_cast<size_t>(t * (m_pattern.size() + 1) + p)];
        if (known == kUnknown) {
            known = Decide(t, p) ? 1 : 0;
        }
        return known == 1;
    }

    bool Decide(qsizetype t, qsizetype p) {
        if (p == m_pattern.size()) {
            return t == m_text.size();
        }
        const QChar wanted = m_pattern.at(p);
        if (wanted == u'*') {
            return Match(t, p + 1) || (t < m_text.size() && Match(t + 1, p));
        }
        if (t == m_text.size()) {
            return false;
        }
        return (wanted == u'?' || wanted == m_text.at(t)) && Match(t + 1, p + 1);
    }

    const QString& m_text;
    const QString& m_pattern;
    std::vector<char> m_known;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString input = Utf16Text(data, size);

    Require(IsValidEmail(input) == ReferenceEmail(input), "IsValidEmail agrees with the reference",
            input);

    // The first code unit says how long a pattern the rest begins with; the remainder is text.
    if (!input.isEmpty()) {
        const qsizetype patternLength =
            std::min<qsizetype>(input.at(0).unicode() % 24, input.size() - 1);
        const QString pattern = input.mid(1, patternLength);
        const QString text = input.mid(1 + patternLength);
        Require(MatchesPattern(text, pattern) == ReferenceMatcher(text, pattern).Matches(),
                "MatchesPattern agrees with the reference", input);
    }
    return 0;
}
