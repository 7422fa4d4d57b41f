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
    // The text as it prints, one entry a line. A text that does not fit between its left edge
    // and the card's right edge is set smaller, down to kSmallestTextPoints, and then wraps.
    QStringList lines;
    double lineSpacing = 0;  // twips from the top of one line to the top of the next
    // Where the card's design puts it and its size there, before anything above it grew.
    double designTop = 0;
    double naturalPoints = 0;
};

// A line of the card, in twips.
struct CardLine {
    QString name;
    QLineF line;
    double designY = 0;
};

// frmPrint: the registration card that the customer signs and faxes to the publisher. It is
// laid out in twips, filled from the wizard's data and printed as one page, never shown.
class RegistrationCard {
public:
    static constexpr double kWidthTwips = 10995;
    static constexpr double kHeightTwips = 11505;
    static constexpr int kKeyLineCount = 10;
    // No text that has to be set smaller to fit is set smaller than this.
    static constexpr double kSmallestTextPoints = 8.0;

    explicit RegistrationCard(const QString& faxNumber);

    // The name the card goes by in the print queue and in its PDF file.
    static QString DocumentName();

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
    // The card's height in twips: its designed height, and more where long values wrapped.
    double HeightTwips() const { return m_heightTwips; }

    // Draws the card at its natural size from the device's top left corner: vector text and
    // lines at the device's resolution. Text runs on one line and ends at the card's edge.
    void Paint(QPainter& painter, int resolutionDpi) const;
    // Draws the card on a sheet of paper, at the top left corner of the part the printer
    // reaches, shrunk where it would not fit there whole.
    void PaintOnSheet(QPainter& painter, const PrintSheet& sheet) const;
    // Hands the card to the default printer as one page: Accepted or Refused.
    PrintOutcome PrintCard(PrinterService& printers) const;
    // The same on the named printer; an empty name is the default printer.
    PrintOutcome PrintCard(PrinterService& printers, const QString& printerName) const;

private:
    CardLabel& AddLabel(const QString& name, const QFont& font, const QString& text,
                        const QRectF& geometry, bool autoSize = true);
    CardLabel* FindLabel(QStringView name);
    static void SetText(CardLabel& label, const QString& text);
    // Sets every text in the room it has and moves what lies below a wrapped text down.
    void LayOut();

    std::vector<CardLabel> m_labels;
    std::vector<CardLine> m_lines;
    double m_heightTwips = kHeightTwips;
};

// A main-window caption as the card shows it: every "(*)" removed, then ": ".
QString CardCaption(const QString& windowCaption);

// The size of one line of text in twips, as it prints.
QSizeF TextSizeInTwips(const QFont& font, const QString& text);

// The text broken into lines no wider than width twips: at blanks where it can, anywhere in a
// word too long for a line. A text that fits is one line, unchanged.
QStringList WrapToWidth(const QFont& font, const QString& text, double widthTwips);

}  // namespace orivreg
