/*
 * Builds the summary's text lines and the numbers that size and scroll its key list. Customer
 * fields are placed on their line by a shared table of fields, and the height and scroll helpers
 * turn pixel heights into whole lines.
 */
#include "summary/SummaryLines.h"

#include "rules/CustomerFieldTable.h"
#include "rules/Geometry.h"
#include "rules/IsolatedText.h"
#include "rules/Palette.h"

namespace orivreg {
namespace {

// Appends text and the separator before it, only when the text is there at all.
void AppendIfPresent(QString& line, QStringView separator, const QString& text,
                     QStringView closing = {}) {
    if (!text.isEmpty()) {
        line += separator;
        line += IsolatedText(text);
        line += closing;
    }
}

}  // namespace

// Each field on the summary adds its own separator, value and closing text to the line its place
// names, in table order, so a missing field adds nothing at all.
std::array<QString, 4> CustomerSummaryLines(const CustomerData& customer) {
    std::array<QString, kSummaryLineCount> lines;
    for (const CustomerFieldRow* field : CustomerFieldsOnSummary()) {
        const SummaryPlace& place = field->summary;
        AppendIfPresent(lines[static_cast<std::size_t>(place.line)], place.before,
                        customer.*field->text, place.after);
    }
    return lines;
}

QColor StripeColour(int lineIndex) {
    return lineIndex % 2 == 0 ? palette::kLightGrey : palette::kWhite;
}

int WholeLinesHeight(int available, int lineHeight) {
    // With no line height to divide by, the whole space (never below zero) is used as it is.
    if (lineHeight <= 0 || available <= 0) {
        return std::max(0, available);
    }
    // For example, 95 pixels with 20-pixel lines gives 95 - 15 = 80, four whole lines.
    return available - available % lineHeight;
}

int ScrollMaximum(int lineCount, int listHeight, int lineHeight) {
    if (lineHeight <= 0) {
        return 0;
    }
    // For example, 10 lines, a 110-pixel list and 20-pixel lines: 5.5 lines are shown, 4.5 do not
    // fit, which rounds to 4; a negative result, when everything fits, becomes 0.
    const double shown = static_cast<double>(listHeight) / lineHeight;
    return static_cast<int>(std::max(0L, RoundHalfEven(lineCount - shown)));
}

}  // namespace orivreg
