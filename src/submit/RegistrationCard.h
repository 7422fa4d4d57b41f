#pragma once

#include "rules/CustomerData.h"

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class QPainter;

namespace orivreg {

class PrinterService;
enum class PrintOutcome;
struct PrintSheet;

// A label of the card: its control name ("lblRagSociale(1)" for element 1 of an array), text
// and font, and where it stands, in twips from the card's top left corner.
struct CardLabel {
    QString name;
    QString text;
    QFont font;
    QRectF geometry;
    bool autoSize = true;  // the size follows the text
    bool centred = false;
};

// A line of the card, in twips.
struct CardLine {
    QString name;
    QLineF line;
};

// frmPrint: the registration card that the customer signs and faxes to the publisher. It is
// laid out in twips, filled from the wizard's data and printed as one page, never shown.
class RegistrationCard {
public:
    static constexpr double kWidthTwips = 10995;
    static constexpr double kHeightTwips = 11505;
    static constexpr int kKeyLineCount = 10;

    explicit RegistrationCard(const QString& faxNumber);

    // Each field row gets the caption of the field's label on the customer data page without
    // its "(*)" marks, and the text of the field right of it.
    void SetFields(const CustomerData& customer);
    // The summary's key lines, in order; the card's lines beyond them stay empty.
    void SetKeyLines(const QStringList& lines);
    void SetPlaceAndDate(const QString& placeAndDate);

    // The label with a control name, or nullptr.
    const CardLabel* Label(QStringView name) const;
    const std::vector<CardLabel>& Labels() const { return m_labels; }
    const std::vector<CardLine>& Lines() const { return m_lines; }

    // Draws the card at its natural size from the device's top left corner: vector text and
    // lines at the device's resolution. Text runs on one line and ends at the card's edge.
    void Paint(QPainter& painter, int resolutionDpi) const;
    // Draws the card on a sheet of paper, at the top left corner of the part the printer
    // reaches, shrunk where it would not fit there whole.
    void PaintOnSheet(QPainter& painter, const PrintSheet& sheet) const;
    // Hands the card to the default printer as one page: Accepted or Refused.
    PrintOutcome PrintCard(PrinterService& printers) const;

private:
    CardLabel& AddLabel(const QString& name, const QFont& font, const QString& text,
                        const QRectF& geometry, bool autoSize = true);
    CardLabel* FindLabel(QStringView name);
    static void SetText(CardLabel& label, const QString& text);

    std::vector<CardLabel> m_labels;
    std::vector<CardLine> m_lines;
};

// A main-window caption as the card shows it: every "(*)" removed, then ": ".
QString CardCaption(const QString& windowCaption);

// The size of one line of text in twips, as it prints.
QSizeF TextSizeInTwips(const QFont& font, const QString& text);

}  // namespace orivreg
