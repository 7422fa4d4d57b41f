#include "submit/QueryEscaping.h"

#include <algorithm>
#include <array>

namespace orivreg {
namespace {

struct Replacement {
    QLatin1StringView character;
    QLatin1StringView escape;
};

// Applied in this order, each to the result of the one before. "%" comes first so that the
// escapes the later steps introduce are not escaped again. The letter case of the escapes is
// what the registration script has always received. A raw "+" would reach the script as a
// blank, so it is escaped too. The characters after it are not allowed raw in a URL, and the
// opener (xdg-open, a shell script whose echo reads backslash sequences) or the browser would
// change them: the blank goes as "%20" so that no step between here and the script turns it
// into anything else.
constexpr std::array kReplacements{
    Replacement{QLatin1StringView("%"), QLatin1StringView("%25")},
    Replacement{QLatin1StringView("\""), QLatin1StringView("%22")},
    Replacement{QLatin1StringView("#"), QLatin1StringView("%23")},
    Replacement{QLatin1StringView("&"), QLatin1StringView("%26")},
    Replacement{QLatin1StringView("'"), QLatin1StringView("%27")},
    Replacement{QLatin1StringView("/"), QLatin1StringView("%2F")},
    Replacement{QLatin1StringView(":"), QLatin1StringView("%3a")},
    Replacement{QLatin1StringView("<"), QLatin1StringView("%3c")},
    Replacement{QLatin1StringView("="), QLatin1StringView("%3d")},
    Replacement{QLatin1StringView("?"), QLatin1StringView("%3f")},
    Replacement{QLatin1StringView(">"), QLatin1StringView("%3e")},
    Replacement{QLatin1StringView("+"), QLatin1StringView("%2B")},
    Replacement{QLatin1StringView("\\"), QLatin1StringView("%5C")},
    Replacement{QLatin1StringView("|"), QLatin1StringView("%7C")},
    Replacement{QLatin1StringView("^"), QLatin1StringView("%5E")},
    Replacement{QLatin1StringView("`"), QLatin1StringView("%60")},
    Replacement{QLatin1StringView("{"), QLatin1StringView("%7B")},
    Replacement{QLatin1StringView("}"), QLatin1StringView("%7D")},
    Replacement{QLatin1StringView("["), QLatin1StringView("%5B")},
    Replacement{QLatin1StringView("]"), QLatin1StringView("%5D")},
    Replacement{QLatin1StringView(" "), QLatin1StringView("%20")},
};

bool IsAsciiControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// A NUL would end the address where the opener receives it, and the browser drops tabs and
// line breaks from an address: none of them may go raw. The fields hold none; this keeps the
// address whole whatever reaches it.
QString EscapeAsciiControls(const QString& text) {
    if (std::none_of(text.begin(), text.end(), IsAsciiControl)) {
        return text;
    }
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (IsAsciiControl(c)) {
            escaped += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

QString EscapeQueryValue(const QString& text) {
    QString escaped = text;
    for (const Replacement& step : kReplacements) {
        escaped.replace(step.character, step.escape, Qt::CaseSensitive);
    }
    return EscapeAsciiControls(escaped);
}

}  // namespace orivreg
