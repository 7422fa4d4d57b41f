// Turns the publisher's title catalogue, a plain UTF-8 text file, into the C++ source that
// compiles it into the program. Run by the build (cmake/Catalogue.cmake); a row it cannot take
// stops the build with the file, the line and what is wrong.
//
//   catalogue_source CATALOGUE.txt OUTPUT.cpp
//
// One row per product code: the code, "|", its title, and optionally "|" and its aliases,
// separated by blanks. Blank lines and lines beginning with "#" are left out.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A title's length is counted in code points after decoding, not in bytes, so 80 accented letters
// pass though they take 160 bytes of UTF-8.
constexpr std::size_t kMaxTitleCharacters = 80;

// One accepted row: the code, its title decoded to code points (empty when the row has no title
// field), and its aliases in the order written.
struct Row {
    std::string code;
    std::u32string title;
    std::vector<std::string> aliases;
};

struct Refusal {
    int line = 0;  // 0: the file as a whole
    std::string what;
};

// Cuts blanks and tabs from both ends; a text of only blanks gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // find_last_not_of gives the index of the last kept character, so the length is that index
    // minus first, plus one.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF); nullopt if invalid.
std::optional<std::u32string> DecodeUtf8(std::string_view bytes) {
    std::u32string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t c = 0;
        char32_t least = 0;
        // The lead byte gives the sequence length and its payload bits, and least is the smallest
        // value that length may encode.
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        // A sequence running past the end of the text is refused.
        if (i + length > bytes.size()) {
            return std::nullopt;
        }
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9,
            // above its least of 0x80.
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms fall below least, as C0 80 gives 0; surrogate halves and values past
        // U+10FFFF are refused as well.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

// Upper-case letters and digits that end in "CD", as every product code and alias.
bool IsCode(std::string_view text) {
    // "CD" alone is too short, since at least one letter or digit must come before it.
    if (text.size() < 3 || !text.ends_with("CD")) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

// C0 controls, DEL and the C1 range; tab counts as a control here, so a tab inside a title is
// refused.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Each separator splits, so n separators give n + 1 parts with empty parts kept: "a|b|" gives "a",
// "b" and "". A text without a separator, even an empty one, gives one part.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Splits at runs of blanks and tabs, skipping leading and trailing ones: " ACD\t BCD " gives "ACD"
// and "BCD".
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = Trimmed(text)).empty()) {
        const auto end = text.find_first_of(" \t");
        words.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
    }
    return words;
}

// No escaping is done; it only marks codes and aliases inside refusal messages.
std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Reads every line, keeps the accepted rows in file order and stops at the first refused line.
class CatalogueReader {
public:
    std::optional<Refusal> Read(std::string_view file) {
        if (file.starts_with("\xEF\xBB\xBF")) {  // a byte-order mark, as some editors write
            file.remove_prefix(3);
        }
        // Numbers count from 1 and include blank and comment lines, so they match the lines an
        // editor shows.
        int number = 0;
        for (std::string_view line : Split(file, '\n')) {
            ++number;
            // A CR before the LF is dropped, so Windows line ends read the same as Unix ones.
            if (line.ends_with('\r')) {
                line.remove_suffix(1);
            }
            if (auto refusal = ReadLine(Trimmed(line), number)) {
                return refusal;
            }
        }
        // A file of only blank and comment lines is refused as a whole, with no line number.
        if (m_rows.empty()) {
            return Refusal{0, "holds no product code"};
        }
        return std::nullopt;
    }

    const std::vector<Row>& Rows() const { return m_rows; }

private:
    std::optional<Refusal> ReadLine(std::string_view line, int number) {
        if (line.empty() || line.starts_with('#')) {
            return std::nullopt;
        }
        // The whole line is checked once here; the title's decode below relies on it.
        if (!DecodeUtf8(line)) {
            return Refusal{number, "not UTF-8 text"};
        }
        const std::vector<std::string_view> fields = Split(line, '|');
        // A "|" inside a title would add a field, so rows with more than three fields are refused
        // rather than guessed at.
        if (fields.size() > 3) {
            return Refusal{number,
                           "more than three fields: code | title | aliases (a title cannot "
                           "hold \"|\")"};
        }
        Row row;
        // Split always gives at least one part, so fields[0] exists even for a line without "|".
        row.code = Trimmed(fields[0]);
        if (!IsCode(row.code)) {
            return Refusal{number, "malformed product code " + Quoted(row.code) +
                                       ": upper-case letters and digits ending in CD"};
        }
        // The code is claimed before the title is checked; a refusal after this stops the whole
        // read anyway.
        if (auto refusal = Claim(row.code, number, "product code")) {
            return refusal;
        }
        if (fields.size() > 1) {
            // The field was cut at "|" and at blanks, all ASCII, so it is whole UTF-8 taken from
            // the line checked above and the decode yields a value.
            row.title = *DecodeUtf8(Trimmed(fields[1]));
        }
        // A row without a title keeps an empty one, which passes both checks.
        if (row.title.size() > kMaxTitleCharacters) {
            return Refusal{number, "title of " + std::to_string(row.title.size()) +
                                       " characters, at most " +
                                       std::to_string(kMaxTitleCharacters)};
        }
        for (const char32_t c : row.title) {
            if (IsControl(c)) {
                return Refusal{number, "control character in the title"};
            }
        }
        if (fields.size() > 2) {
            // Each alias is checked and claimed in the order written; the first bad one refuses
            // the row.
            for (const std::string_view alias : Words(fields[2])) {
                if (!IsCode(alias)) {
                    return Refusal{number, "malformed alias " + Quoted(alias) +
                                               ": upper-case letters and digits ending in CD"};
                }
                if (auto refusal = Claim(std::string(alias), number, "alias")) {
                    return refusal;
                }
                row.aliases.emplace_back(alias);
            }
        }
        m_rows.push_back(std::move(row));
        return std::nullopt;
    }

    // A code or alias names one title only.
    std::optional<Refusal> Claim(const std::string& name, int number, const std::string& kind) {
        // Codes and aliases share one map from name to the line that first used it; emplace keeps
        // the first entry, so a duplicate's message names the earlier line.
        const auto [at, fresh] = m_lines.emplace(name, number);
        if (fresh) {
            return std::nullopt;
        }
        return Refusal{number, "duplicate " + kind + " " + Quoted(name) +
                                   ": already a code or alias on line " +
                                   std::to_string(at->second)};
    }

    // Accepted rows in file order.
    std::vector<Row> m_rows;
    // Every code and alias seen so far, with the line that claimed it.
    std::map<std::string, int> m_lines;
};

// A UTF-16 literal body: ASCII as is, the rest as universal character names.
std::string Literal(const std::u32string& text) {
    std::string out;
    // The longest escape, \U with eight digits, takes ten characters plus the terminator.
    char buffer[16];
    for (const char32_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else if (c <= 0xFFFF) {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(c));
            out += buffer;
        } else {
            std::snprintf(buffer, sizeof buffer, "\\U%08X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    return out;
}

// Writes kProductCodes as the codes joined by ";" and kTable with one entry per code, then one per
// alias, each holding its row's title: rows ABCD with alias XYCD, and EFCD, give "ABCD;EFCD" and
// entries ABCD, EFCD, XYCD in that order.
std::string Source(const std::vector<Row>& rows, const std::string& from) {
    std::ostringstream out;
    out << "// Generated by the build from " << from << "; edit that file, not this one.\n"
        << "#include \"rules/CatalogueData.h\"\n\n"
        << "namespace orivreg::catalogue {\n\n"
        << "const std::u16string_view kProductCodes = u\"";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out << (i == 0 ? "" : ";") << rows[i].code;
    }
    out << "\";\n\nnamespace {\nconstexpr Entry kTable[] = {\n";
    for (const Row& row : rows) {
        // Codes and aliases are only upper-case letters and digits, so they go into the literal
        // unescaped; only titles need Literal.
        out << "    {u\"" << row.code << "\", u\"" << Literal(row.title) << "\"},\n";
    }
    for (const Row& row : rows) {
        for (const std::string& alias : row.aliases) {
            out << "    {u\"" << alias << "\", u\"" << Literal(row.title) << "\"},\n";
        }
    }
    out << "};\n}  // namespace\n\n"
        << "const std::span<const Entry> kEntries(kTable);\n\n"
        << "}  // namespace orivreg::catalogue\n";
    return out.str();
}

}  // namespace

// Exits with 2 on wrong usage, 1 on unreadable input, a refused row or a failed write, and 0 once
// the source is written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: catalogue_source CATALOGUE.txt OUTPUT.cpp\n";
        return 2;
    }
    const std::string path = argv[1];
    // Binary mode keeps every byte, so CRs and a byte-order mark reach Read, which handles them
    // itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ": cannot be read\n";
        return 1;
    }
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    CatalogueReader reader;
    if (const auto refusal = reader.Read(file)) {
        std::cerr << path;
        if (refusal->line > 0) {
            std::cerr << ':' << refusal->line;
        }
        std::cerr << ": " << refusal->what << '\n';
        return 1;
    }
    // The output is opened only after the catalogue was accepted, so a refused catalogue leaves
    // any earlier output as it was.
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << Source(reader.Rows(), path);
    // A stream that failed to open or to write tests false after flush, so both cases report the
    // write error.
    if (!out.flush()) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
