#pragma once

#include <QLocale>
#include <QPageSize>
#include <QString>

#include <functional>

namespace orivreg {

// The paper that is the custom where the user lives: Letter in the Americas that keep to it and
// the Philippines, A4 everywhere else.
QPageSize::PageSizeId PaperForTerritory(QLocale::Territory territory);

// A file name that is not taken yet: the name itself, or the first of "name (2).ext",
// "name (3).ext", ... that is free. taken tells whether a name is in use.
QString FreeFileName(const QString& name, const std::function<bool(const QString&)>& taken);

}  // namespace orivreg
