#pragma once

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>

// The rules of the key list that need no widget.
namespace orivreg {

inline constexpr int kKeyNumberLength = 6;
inline constexpr int kMaxSelectedKeys = 10;

// The key number in a typed key text: the text without leading and trailing blanks, when that
// is exactly six digits. Anything else is no key number; the digits-only rule keeps a pasted
// text from reaching the registration address, where key identifiers go unescaped.
std::optional<QString> KeyNumberFromText(QStringView keyText);

// "MA-" and the key number.
QString KeyIdentifierFor(const QString& keyNumber);

// A key number of one to five characters, as it is left in the box: zeros in front up to six.
QString PadKeyNumber(const QString& text);

// Rows alternate light grey (even index) and white (odd index).
QColor RowBackground(int rowIndex);

// The list area continues the stripes below its last row; with fewer than two rows it is white.
QColor ListAreaBackground(int rowCount);

// How the rows of a list stand against the area that shows them. Heights are in pixels.
struct ListGeometry {
    int rowCount = 1;    // rows of the list, 1 when it is empty
    int rowHeight = 0;   // every row has the same height
    int areaHeight = 0;  // height of the list area

    bool Overflows() const;
    // The highest scroll value: the rows beyond those the area shows at once.
    int ScrollMaximum() const;
    // The top of row i inside the area, the list scrolled to scrollValue.
    int RowTop(int rowIndex, int scrollValue) const;
    // The scroll value that brings row i into the area when it gets the focus: a row above the
    // area comes to the top, a row below it to the last whole position.
    int ScrollValueToShow(int rowIndex, int scrollValue) const;
};

// The height of the list area: what the page leaves below the heading and the insertion line,
// cut down to whole rows.
int ListAreaHeight(int pageHeight, int headingHeight, int addButtonHeight, int rowHeight);

}  // namespace orivreg
