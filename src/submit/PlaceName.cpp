#include "submit/PlaceName.h"

#include "rules/IsolatedText.h"

namespace orivreg {
namespace {

bool StartsWord(QChar previous) {
    return previous == u' ' || previous == u'\'' || previous == u'.';
}

}  // namespace

QString PlaceName(const QString& city) {
    QString place = city.toLower();
    for (qsizetype i = 0; i < place.size(); ++i) {
        if (i == 0 || StartsWord(place.at(i - 1))) {
            // One character for one: a letter whose capital is two letters keeps its place.
            place[i] = place.at(i).toUpper();
        }
    }
    return place;
}

QString PlaceAndDate(const QString& city, const QDate& date, const QLocale& locale) {
    return IsolatedText(PlaceName(city)) + u", " + locale.toString(date, u"dd MMMM yyyy");
}

}  // namespace orivreg
