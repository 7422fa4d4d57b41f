#pragma once

#include "kit/Placement.h"

#include <QRectF>

#include <map>

class QLabel;
class QLineEdit;
class QWidget;

namespace orivreg {

// The exact geometry of a page's fields and labels while the page is laid out. The placement
// operations act on it by control and chain the tab order; Apply then gives the controls
// whole pixels, so fractions never add up.
class PlacementSheet {
public:
    PlacementSheet(const QWidget& window, double pageWidth);

    // The exact rectangle of a control; it starts as the control's present geometry.
    QRectF& Exact(QWidget& control);
    double PageWidth() const { return m_pageWidth; }

    void PlaceBelow(QLineEdit& field, QLineEdit* preceding, bool rightAligned = false);
    void PlaceRightOf(QLineEdit& field, QLineEdit* preceding, bool rightAligned = false);
    void PlaceBetween(QLineEdit& field, QLineEdit& left, QLineEdit& right,
                      bool rightAligned = false);

    // Gives every control placed its geometry in whole pixels.
    void Apply() const;

private:
    FieldPlace Read(QLineEdit& field);
    void Write(QLineEdit& field, const FieldPlace& place);
    QSizeF CaptionSizeOfLabel(QLineEdit& field) const;

    const QWidget& m_window;
    double m_pageWidth;
    // Node-based, so that a reference from Exact stays valid as other controls are added.
    std::map<QWidget*, QRectF> m_exact;
};

// The size a label takes when it sizes itself to its one-line caption, in its own font.
QSizeF CaptionSize(const QLabel& label);

}  // namespace orivreg
