/*
 * Builds the registration card as a list of labels and lines placed in twips, refills their texts,
 * and paints the card scaled onto a screen device or a printed sheet. The constructor adds every
 * label and line at its design position and records that position. Each setter changes texts
 * through SetText and then calls LayOut. LayOut shrinks or wraps long texts, then moves everything
 * below a grown text down, always starting again from the design positions. Text is measured on a
 * 1440 dpi image, so font metrics come out directly in twips.
 */
#include "submit/RegistrationCard.h"

#include "kit/Controls.h"
#include "kit/Typefaces.h"
#include "platform/Printer.h"
#include "rules/CustomerFieldTable.h"
#include "rules/IsolatedText.h"
#include "submit/CardFitting.h"
#include "submit/CardPlacement.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace orivreg {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;
constexpr double kPointsPerInch = 72.0;
// Used only to turn the twip device's 1440 dots per inch into the dots per metre that QImage
// stores.
constexpr double kMetresPerInch = 0.0254;
// The gap between a field's caption and its value.
constexpr double kValueGapTwips = 20;
// One screen pixel, the width the card's lines were drawn with.
constexpr double kLineWidthTwips = 15;
constexpr double kLeftMarginTwips = 225;
constexpr double kFirstKeyLineTopTwips = 6120;
constexpr double kKeyLinePitchTwips = 345;

// The card was designed in Arial; Liberation Sans stands in for it with the same widths, named
// directly so that loading the card's fonts runs no substitute search.
QFont CardFont(double points, bool bold = false, bool italic = false) {
    QFont font(InstalledFamily(u"Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // Unhinted outlines keep the widths the same at every resolution, so a text measured
    // once in twips prints as wide as measured.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A zero size suits auto-sized labels, since SetText measures their text and sets the size.
QRectF AtTwips(double left, double top, double width = 0, double height = 0) {
    return {left, top, width, height};
}

// Position and size are scaled alike; at 600 dpi the scale is 600/1440, so 1440 twips become 600
// dots.
QRectF ToDevice(const QRectF& twips, double scale) {
    return {twips.topLeft() * scale, twips.size() * scale};
}

// A device of 1440 dots per inch, where a dot is a twip.
const QImage& TwipDevice() {
    // Built once on first use and shared by every measurement.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 1440 / 0.0254 is about 56692.9, stored as 56693 dots per metre, which is 1440 dots per
        // inch to well under a dot.
        const int dotsPerMetre = qRound(kTwipsPerInch / kMetresPerInch);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

QFont AtPoints(QFont font, double points) {
    font.setPointSizeF(points);
    return font;
}

}  // namespace

QString CardCaption(const QString& windowCaption) {
    // For example "Nome(*)" becomes "Nome: ".
    return QString(windowCaption).remove(QStringLiteral("(*)")) + u": ";
}

QSizeF TextSizeInTwips(const QFont& font, const QString& text) {
    // Metrics taken for the twip device give advances and heights in twips, because a point there
    // is 20 dots.
    const QFontMetricsF metrics(font, &TwipDevice());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

QStringList WrapToWidth(const QFont& font, const QString& text, double widthTwips) {
    // A text that fits is returned untouched, trailing blanks included.
    if (TextSizeInTwips(font, text).width() <= widthTwips) {
        return {text};
    }
    // QTextLayout takes a non-const paint device pointer, so the shared image's constness is cast
    // away here.
    QTextLayout layout(text, font, const_cast<QImage*>(&TwipDevice()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // Each line takes as much text as fits in the width; the loop ends when the layout has no text
    // left.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(widthTwips);
        // The blanks a line breaks at print as nothing.
        QString part = text.mid(line.textStart(), line.textLength());
        // At least one character is kept, so a line that is a single blank stays one blank.
        while (part.size() > 1 && part.back().isSpace()) {
            part.chop(1);
        }
        lines << part;
    }
    layout.endLayout();
    return lines;
}

QString RegistrationCard::DocumentName() {
    return QStringLiteral("Scheda di registrazione nuovo utente");
}

RegistrationCard::RegistrationCard(const QString& faxNumber) {
    // 11.25 points is the body size; all labels below that use it start from it as their natural
    // size.
    const QFont body = CardFont(11.25);
    const QFont bodyBold = CardFont(11.25, true);

    // The heading, addressee and fax number keep fixed boxes and are not auto-sized; the heading
    // is centred in its 11000 twip box.
    AddLabel(QStringLiteral("lblIntestazione"), CardFont(12, true),
             QStringLiteral("SCHEDA DI REGISTRAZIONE NUOVO UTENTE CD-ROM"),
             AtTwips(0, 0, 11000, 330), false)
        .centred = true;
    AddLabel(QStringLiteral("lblDestinatario"), body, QStringLiteral("Spett.le Oriv"),
             AtTwips(7830, 855, 1650, 285), false);
    AddLabel(QStringLiteral("lblDestnatarioFax"), body, u"Fax n. " + faxNumber,
             AtTwips(7830, 1170, 2655, 330), false);
    AddLabel(QStringLiteral("lblDatiAnagrafici"), bodyBold, QStringLiteral("Dati anagrafici:"),
             AtTwips(kLeftMarginTwips, 1755));
    // Each field row gets two empty labels at the same spot, element 0 for the caption and element
    // 1 for the value; SetFields later moves the value right of its caption.
    for (const CustomerFieldRow* row : CustomerFieldsOnCard()) {
        const QString name = LabelNameOf(*row);
        const QRectF place = AtTwips(kLeftMarginTwips, row->cardTopTwips);
        AddLabel(ElementName(name, 0), body, QString(), place);
        AddLabel(ElementName(name, 1), body, QString(), place);
    }
    AddLabel(QStringLiteral("lblOpere"), bodyBold, QStringLiteral("CD-ROM da registrare:"),
             AtTwips(kLeftMarginTwips, 5760));
    for (int i = 0; i < kKeyLineCount; ++i) {
        AddLabel(ElementName(QStringLiteral("lblRiepChiavi"), i), body,
                 QStringLiteral("000000 - Titolo Opera"),
                 AtTwips(kLeftMarginTwips, kFirstKeyLineTopTwips + kKeyLinePitchTwips * i));
    }
    AddLabel(QStringLiteral("lblDatiPersonali"), CardFont(9.75, false, true),
             QStringLiteral("Acconsento al trattamento dei dati personali (DLG n. 196/2003 - "
                            "Codice in materia di protezione dei dati personali)"),
             AtTwips(kLeftMarginTwips, 9720));
    AddLabel(QStringLiteral("lblPiede"), CardFont(12), QStringLiteral("Luogo, data"),
             AtTwips(kLeftMarginTwips, 10170));
    AddLabel(QStringLiteral("lblFirma"), CardFont(12), QStringLiteral("Firma"),
             AtTwips(8055, 10755));

    // The line under the consent runs a little below the sentence's lowest letters (its label
    // ends at 9938), clear of them and of the place below.
    const QString line = QStringLiteral("Line1");
    m_lines = {
        {ElementName(line, 0), QLineF(6660, 11340, 10125, 11340)},
        {ElementName(line, 1), QLineF(225, 10005, 10530, 10005)},
        {ElementName(line, 2), QLineF(225, 1710, 10530, 1710)},
        {ElementName(line, 3), QLineF(225, 5625, 10530, 5625)},
    };
    // The lines are horizontal, so y1 alone is their design height; LayOut always shifts from it,
    // never from a position it already moved.
    for (CardLine& each : m_lines) {
        each.designY = each.line.y1();
    }
    // The initial layout gives every label its fitted size and offsets before any text is filled
    // in.
    LayOut();
}

CardLabel& RegistrationCard::AddLabel(const QString& name, const QFont& font, const QString& text,
                                      const QRectF& geometry, bool autoSize) {
    // The returned reference holds only until the next AddLabel, since the vector may reallocate.
    CardLabel& label = m_labels.emplace_back();
    label.name = name;
    label.font = font;
    label.geometry = geometry;
    label.autoSize = autoSize;
    // The design top and point size are kept, so every layout restarts from them however often
    // texts change.
    label.designTop = geometry.top();
    label.naturalPoints = font.pointSizeF();
    SetText(label, text);
    return label;
}

void RegistrationCard::SetText(CardLabel& label, const QString& text) {
    label.text = text;
    // A single unwrapped line for now; LayOut wraps it when it is too wide.
    label.lines = text.isEmpty() ? QStringList() : QStringList{text};
    if (label.autoSize) {
        // The size is measured at the label's current font, which LayOut resets to the natural
        // size.
        label.geometry.setSize(TextSizeInTwips(label.font, text));
    }
}

void RegistrationCard::LayOut() {
    std::vector<CardGrowth> growths;
    std::vector<double> ownOffsets;  // a smaller first line sits on the row's baseline
    for (CardLabel& label : m_labels) {
        const QFont natural = AtPoints(label.font, label.naturalPoints);
        double offset = 0;
        if (label.autoSize) {
            label.font = natural;
            label.geometry.setSize(TextSizeInTwips(natural, label.text));
        }
        if (label.autoSize && !label.text.isEmpty()) {
            // A label at the left margin has 10995 − 225 = 10770 twips of room.
            const double room = kWidthTwips - label.geometry.left();
            const double points =
                FittedTextSize(label.naturalPoints, kSmallestTextPoints, [&](double size) {
                    return static_cast<int>(
                        WrapToWidth(AtPoints(natural, size), label.text, room).size());
                });
            label.font = AtPoints(natural, points);
            label.lines = WrapToWidth(label.font, label.text, room);
            const QFontMetricsF metrics(label.font, &TwipDevice());
            const QFontMetricsF naturalMetrics(natural, &TwipDevice());
            double width = 0;
            for (const QString& line : std::as_const(label.lines)) {
                width = std::max(width, metrics.horizontalAdvance(line));
            }
            label.lineSpacing = metrics.lineSpacing();
            const double height =
                metrics.height() +
                metrics.lineSpacing() * static_cast<double>(label.lines.size() - 1);
            label.geometry.setSize({width, height});
            // A smaller font has a smaller ascent; moving its top down by the difference keeps its
            // first baseline on the row's baseline.
            offset = naturalMetrics.ascent() - metrics.ascent();
            // The growth is the extra height beyond one natural line: a one-line text at its
            // natural size adds 0, and two lines at that size add one line spacing.
            growths.push_back({label.designTop, offset + height - naturalMetrics.height()});
        }
        // Every label pushes an offset, 0 where nothing was fitted, so ownOffsets[i] belongs to
        // m_labels[i].
        ownOffsets.push_back(offset);
    }
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        CardLabel& label = m_labels[i];
        // Tops come from designTop, so repeated layouts never add up their shifts.
        label.geometry.moveTop(ShiftedTop(label.designTop, growths) + ownOffsets[i]);
    }
    for (CardLine& each : m_lines) {
        const double y = ShiftedTop(each.designY, growths);
        each.line.setLine(each.line.x1(), y, each.line.x2(), y);
    }
    // The card grows by the same shifts, so its height covers text pushed below the design bottom.
    m_heightTwips = ShiftedTop(kHeightTwips, growths);
}

const CardLabel* RegistrationCard::Label(QStringView name) const {
    for (const CardLabel& label : m_labels) {
        // A linear search that returns the first label with the name.
        if (label.name == name) {
            return &label;
        }
    }
    return nullptr;
}

CardLabel* RegistrationCard::FindLabel(QStringView name) {
    // Safe to cast back, because this overload is only reached on a non-const card.
    return const_cast<CardLabel*>(std::as_const(*this).Label(name));
}

void RegistrationCard::SetFields(const CustomerData& customer) {
    for (const CustomerFieldRow* row : CustomerFieldsOnCard()) {
        const QString name = LabelNameOf(*row);
        // Both labels exist, because the constructor added them for each row of the same list.
        CardLabel* caption = FindLabel(ElementName(name, 0));
        CardLabel* value = FindLabel(ElementName(name, 1));
        SetText(*caption, CardCaption(row->caption.toString()));
        SetText(*value, IsolatedText(customer.*row->text));
        // The value starts 20 twips past the caption's measured width; a caption at 225 that is
        // 1000 wide puts the value at 1245.
        value->geometry.moveLeft(caption->geometry.left() + caption->geometry.width() +
                                 kValueGapTwips);
    }
    LayOut();
}

void RegistrationCard::SetKeyLines(const QStringList& lines) {
    for (int i = 0; i < kKeyLineCount; ++i) {
        CardLabel* keyLine = FindLabel(ElementName(QStringLiteral("lblRiepChiavi"), i));
        // With three lines given, labels 0 to 2 are filled and 3 to 9 are emptied; lines past the
        // tenth are dropped.
        SetText(*keyLine, i < lines.size() ? lines.at(i) : QString());
    }
    LayOut();
}

void RegistrationCard::SetPlaceAndDate(const QString& placeAndDate) {
    SetText(*FindLabel(u"lblPiede"), placeAndDate);
    LayOut();
}

void RegistrationCard::Paint(QPainter& painter, int resolutionDpi) const {
    // At 300 dpi the scale is 300/1440, so the card's 10995 twips become about 2290.6 dots.
    const double scale = resolutionDpi / kTwipsPerInch;
    const QRectF card = ToDevice(QRectF(0, 0, kWidthTwips, m_heightTwips), scale);

    painter.save();
    painter.setClipRect(card);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 96 dpi the pen is 15 × 96/1440 = 1 dot wide.
    painter.setPen(QPen(Qt::black, kLineWidthTwips * scale, Qt::SolidLine, Qt::FlatCap));
    for (const CardLine& line : m_lines) {
        painter.drawLine(QLineF(line.line.p1() * scale, line.line.p2() * scale));
    }

    painter.setPen(Qt::black);
    for (const CardLabel& label : m_labels) {
        int flags = Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
        flags |= label.centred ? Qt::AlignHCenter : Qt::AlignLeft;
        painter.setFont(label.font);
        for (qsizetype i = 0; i < label.lines.size(); ++i) {
            QRectF line = label.geometry;
            // Wrapped lines stand one line spacing apart from the label's top.
            line.moveTop(label.geometry.top() + label.lineSpacing * static_cast<double>(i));
            if (!label.centred) {
                // Laid out to end inside the card; a wider box keeps a rounding from eliding.
                line.setRight(std::max(line.right(), kWidthTwips));
            }
            painter.drawText(ToDevice(line, scale), flags, label.lines.at(i));
        }
    }
    painter.restore();
}

void RegistrationCard::PaintOnSheet(QPainter& painter, const PrintSheet& sheet) const {
    // At its design height the card is 549.75 by 575.25 points.
    const QSizeF cardPoints(kWidthTwips / kTwipsPerPoint, m_heightTwips / kTwipsPerPoint);
    const CardPlacement placement = PlaceCard(cardPoints, sheet.printable);
    const double dotsPerPoint = sheet.resolutionDpi / kPointsPerInch;
    painter.save();
    // The offset is translated before the scale, so it stays in unscaled device dots while the
    // card itself is drawn scaled.
    painter.translate(placement.topLeft * dotsPerPoint);
    painter.scale(placement.scale, placement.scale);
    Paint(painter, sheet.resolutionDpi);
    painter.restore();
}

PrintOutcome RegistrationCard::PrintCard(PrinterService& printers) const {
    return PrintCard(printers, QString());
}

PrintOutcome RegistrationCard::PrintCard(PrinterService& printers,
                                         const QString& printerName) const {
    // The callback keeps a pointer to this card, so the card has to outlive any call the printer
    // service makes to it.
    const PagePainter paint = [this](QPainter& painter, const PrintSheet& sheet) {
        PaintOnSheet(painter, sheet);
    };
    return printerName.isEmpty() ? printers.PrintPage(DocumentName(), paint)
                                 : printers.PrintPageOn(printerName, DocumentName(), paint);
}

}  // namespace orivreg
