#include "customer/CustomerFields.h"

#include "customer/CustomerField.h"

namespace orivreg {

CustomerData CustomerFields::Texts() const {
    return {ragSociale->text(), codCli->text(), estensione->text(), indirizzo->text(),
            citta->text(),      cap->text(),    provincia->text(),  piva->text(),
            email->text(),      tel->text(),    fax->text()};
}

}  // namespace orivreg
