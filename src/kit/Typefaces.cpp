#include "kit/Typefaces.h"

#include <array>
#include <utility>

namespace orivreg {
namespace {

constexpr int kSuppliedTextPoints = 10;

}  // namespace

QString InstalledFamily(QStringView designFamily) {
    static constexpr std::array<std::pair<QStringView, QStringView>, 2> kStandIns{{
        {u"MS Sans Serif", u"DejaVu Sans"},
        {u"Arial", u"Liberation Sans"},
    }};
    for (const auto& [design, installed] : kStandIns) {
        if (designFamily.compare(design, Qt::CaseInsensitive) == 0) {
            return installed.toString();
        }
    }
    return designFamily.toString();
}

QFont DesignFont(QStringView designFamily, int points) {
    QFont font(InstalledFamily(designFamily), points);
    // Where the stand-in is missing too, any sans serif face is nearer than a serif one.
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont SuppliedTextFont() {
    return DesignFont(u"Arial", kSuppliedTextPoints);
}

}  // namespace orivreg
