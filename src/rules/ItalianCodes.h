#pragma once

#include <QChar>
#include <QStringView>

// The published checks of the Italian codes a customer types: the VAT number's check digit, the
// shape and check letter of a person's fiscal code, and the province codes. A value that fails
// them is questioned, never refused: the format rules of FieldRules.h decide what is accepted.
namespace orivreg {

// The check digit of a VAT number ("partita IVA") over its first ten digits; a null QChar when
// the text is not ten digits.
QChar VatCheckDigit(QStringView firstTen);

// Eleven digits whose last is the check digit of the first ten.
bool HasValidVatCheckDigit(QStringView text);

// Sixteen characters in the shape of a person's fiscal code: 6 letters, 2 digits, a month letter
// (A B C D E H L M P R S T), 2 digits, a letter, 3 digits, a letter; any of the seven digit
// places may carry its homonym substitute letter (0->L 1->M 2->N 3->P 4->Q 5->R 6->S 7->T 8->U
// 9->V). Capitals only (the field gives capitals).
bool IsWellFormedFiscalCode(QStringView text);

// The check letter over the first fifteen characters (odd/even tables, sum mod 26); a null
// QChar when the text is not fifteen digits or capitals.
QChar FiscalCodeCheckLetter(QStringView firstFifteen);

// Well formed, and its last character is the check letter of the first fifteen.
bool HasValidFiscalCode(QStringView text);

// The official two-letter province codes in use, the four Sardinian codes still met in
// addresses (CI OG OT VS), and EE for an address abroad. Capitals, exact.
bool IsProvinceCode(QStringView text);

// Why a value that its field's format accepts may still be wrong.
enum class Doubt { None, VatCheckDigit, FiscalCodeShape, FiscalCodeCheckLetter };

// For the VAT number / fiscal code field: eleven digits with a wrong check digit; sixteen
// characters not in a fiscal code's shape; a well-formed code with a wrong check letter. None for
// anything else (the empty text and other lengths included: the format rule decides those).
Doubt DoubtAboutVatOrFiscalCode(QStringView text);

}  // namespace orivreg
