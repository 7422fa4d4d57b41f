/*
 * Keeps exact, possibly fractional rectangles for a page's fields and labels in a map keyed by
 * control, each seeded from the control's present geometry on first use. Each placement method
 * reads the field's place and its neighbours' places from that map, chains the tab order, hands
 * them to the free placement functions and writes the result back. No widget is touched until
 * Apply rounds every stored rectangle to whole pixels, so each placement builds on earlier exact
 * values rather than on rounded ones.
 */
#include "kit/PlacementSheet.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace orivreg {

QSizeF CaptionSize(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    return {static_cast<double>(metrics.horizontalAdvance(label.text())),
            static_cast<double>(metrics.height())};
}

PlacementSheet::PlacementSheet(const QWidget& window, double pageWidth)
    : m_window(window), m_pageWidth(pageWidth) {}

QRectF& PlacementSheet::Exact(QWidget& control) {
    // try_emplace leaves an existing entry alone, so a control's geometry seeds its rectangle only
    // once; later calls see what earlier placements wrote, not the widget's unchanged geometry.
    const auto [entry, added] = m_exact.try_emplace(&control, QRectF(control.geometry()));
    return entry->second;
}

FieldPlace PlacementSheet::Read(QLineEdit& field) {
    FieldPlace place;
    place.field = Exact(field);
    // A field without a label leaves place.label empty, and Write then stores no label either.
    if (QLabel* label = LabelOf(m_window, field)) {
        place.label = Exact(*label);
    }
    return place;
}

void PlacementSheet::Write(QLineEdit& field, const FieldPlace& place) {
    Exact(field) = place.field;
    if (QLabel* label = LabelOf(m_window, field)) {
        Exact(*label) = place.label;
    }
}

QSizeF PlacementSheet::CaptionSizeOfLabel(QLineEdit& field) const {
    const QLabel* label = LabelOf(m_window, field);
    return label ? CaptionSize(*label) : QSizeF();
}

void PlacementSheet::PlaceBelow(QLineEdit& field, QLineEdit* preceding, bool rightAligned) {
    FieldPlace place = Read(field);
    if (preceding) {
        QWidget::setTabOrder(preceding, &field);
        const FieldPlace before = Read(*preceding);
        orivreg::PlaceBelow(place, &before, rightAligned, m_pageWidth);
    } else {
        orivreg::PlaceBelow(place, nullptr, rightAligned, m_pageWidth);
    }
    Write(field, place);
}

void PlacementSheet::PlaceRightOf(QLineEdit& field, QLineEdit* preceding, bool rightAligned) {
    FieldPlace place = Read(field);
    if (preceding) {
        QWidget::setTabOrder(preceding, &field);
        const FieldPlace before = Read(*preceding);
        orivreg::PlaceRightOf(place, &before, rightAligned, m_pageWidth, CaptionSizeOfLabel(field));
    } else {
        orivreg::PlaceRightOf(place, nullptr, rightAligned, m_pageWidth, {});
    }
    Write(field, place);
}

void PlacementSheet::PlaceBetween(QLineEdit& field, QLineEdit& left, QLineEdit& right,
                                  bool rightAligned) {
    QWidget::setTabOrder(&left, &field);
    QWidget::setTabOrder(&field, &right);
    FieldPlace place = Read(field);
    orivreg::PlaceBetween(place, Read(left), Read(right), rightAligned, CaptionSizeOfLabel(field));
    Write(field, place);
}

void PlacementSheet::Apply() const {
    // Every control that ever went through Exact is resized, including one that was only read as a
    // neighbour; that one gets its own geometry rounded.
    for (const auto& [control, exact] : m_exact) {
        control->setGeometry(ToPixelRect(exact));
    }
}

}  // namespace orivreg
