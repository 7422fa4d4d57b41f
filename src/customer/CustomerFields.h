#pragma once

#include "rules/CustomerData.h"

namespace orivreg {

class CustomerField;

// The eleven text boxes of the customer data page.
struct CustomerFields {
    CustomerField* ragSociale = nullptr;  // txtRagSociale
    CustomerField* codCli = nullptr;      // txtCodCli
    CustomerField* estensione = nullptr;  // txtEstensione
    CustomerField* indirizzo = nullptr;   // txtIndirizzo
    CustomerField* citta = nullptr;       // txtCitta
    CustomerField* cap = nullptr;         // txtCAP
    CustomerField* provincia = nullptr;   // txtProvincia
    CustomerField* piva = nullptr;        // txtPIVA
    CustomerField* email = nullptr;       // txtEmail
    CustomerField* tel = nullptr;         // txtTel
    CustomerField* fax = nullptr;         // txtFax

    // Their texts as they stand now.
    CustomerData Texts() const;
};

}  // namespace orivreg
