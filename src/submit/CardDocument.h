#pragma once

#include <QPageSize>
#include <QString>

namespace orivreg {

class RegistrationCard;

// Saves the card as a PDF file of one page on the given paper: the very drawing that goes to
// the printer, in vectors, set in from the paper's edges as far as home printers need, so that
// it prints whole from any of them. The file appears only once it is complete; a file of that
// name is replaced then. Empty when saved; otherwise why not, in the system's words.
QString SaveCardAsPdf(const RegistrationCard& card, const QString& path,
                      QPageSize::PageSizeId paper);

}  // namespace orivreg
