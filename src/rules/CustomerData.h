#pragma once

#include <QString>

namespace orivreg {

// The eleven customer fields as they stand in their text boxes.
struct CustomerData {
    QString ragSociale;  // company name
    QString codCli;      // customer code
    QString estensione;  // name of the person
    QString indirizzo;   // street address
    QString citta;
    QString cap;  // postcode
    QString provincia;
    QString piva;  // VAT number or fiscal code
    QString email;
    QString tel;
    QString fax;
};

}  // namespace orivreg
