#pragma once

#include <QDate>
#include <QLocale>
#include <QString>

namespace orivreg {

// A city as the card prints it: lower case, with a capital at the start and after every
// blank, apostrophe or full stop ("reggio nell'emilia" -> "Reggio Nell'Emilia").
QString PlaceName(const QString& city);

// The card's place and date: the place, ", " and the date with the month's full name in the
// given locale ("Forlì, 12 dicembre 2026").
QString PlaceAndDate(const QString& city, const QDate& date, const QLocale& locale);

}  // namespace orivreg
