#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace orivreg {

// The registrable product codes, in the order the title combo lists them.
QStringList ProductCodeList();

// The title of a product code or of one of its aliases; empty for an unknown code. Codes are
// compared exactly, case included.
QString TitleForCode(QStringView code);

// One item of the title combo: the text it shows and the index of its code in the code list.
struct TitleChoice {
    QString text;
    int codeIndex = -1;
};

// The combo's items for a code list: one per non-empty code, in list order, showing the code's
// title, or the code itself when it has none.
std::vector<TitleChoice> TitleChoices(const QStringList& productCodes);

}  // namespace orivreg
