#pragma once

#include <span>
#include <string_view>

namespace orivreg::catalogue {

// One row of the title table: a product code, or an alias, and its title (empty for none).
struct Entry {
    std::u16string_view code;
    std::u16string_view title;
};

// Defined by the source the build generates from the catalogue file (cmake/Catalogue.cmake):
// the product codes separated by ";", in the order the title combo lists them, and the title
// table, listed codes first, then the aliases.
extern const std::u16string_view kProductCodes;
extern const std::span<const Entry> kEntries;

}  // namespace orivreg::catalogue
