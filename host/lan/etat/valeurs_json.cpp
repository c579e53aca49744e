/*
 * Turns outside text into JSON values within bounds, then reads single fields from them without
 * throwing on a wrong type. Text passes a nesting scan before the parser sees it; a request body
 * also goes through a counting pass between the two. Failure comes back as a plain value (an empty
 * object, an empty view, false or nothing), which a caller cannot tell from data that was really
 * empty or absent.
 */
#include "lan/etat/valeurs_json.hpp"

#include <cstdio>
#include <ctime>

namespace korvel {

namespace {

// Counts nesting outside strings; cheap next to the parse itself.
bool profondeurAcceptable(std::string_view texte) {
    // Only the depth matters here: mismatched or unclosed brackets pass, and the parser refuses
    // them later. 64 open levels are accepted, the 65th is not.
    std::size_t profondeur = 0;
    bool dansTexte = false;
    bool echappe = false;
    for (const char c : texte) {
        if (dansTexte) {
            // The character after a backslash is skipped, so that an escaped quote does not end
            // the string and let its brackets count.
            if (echappe)
                echappe = false;
            else if (c == '\\')
                echappe = true;
            else if (c == '"')
                dansTexte = false;
            continue;
        }
        if (c == '"')
            dansTexte = true;
        else if (c == '[' || c == '{') {
            if (++profondeur > kProfondeurJsonMax) return false;
        } else if ((c == ']' || c == '}') && profondeur > 0)
            --profondeur;
    }
    return true;
}

// Walks the text without building anything, and stops at the first value past the bound.
class CompteurNoeuds {
public:
    using json = nlohmann::json;
    bool null() { return compter(); }
    bool boolean(bool) { return compter(); }
    bool number_integer(json::number_integer_t) { return compter(); }
    bool number_unsigned(json::number_unsigned_t) { return compter(); }
    bool number_float(json::number_float_t, const json::string_t&) { return compter(); }
    bool string(json::string_t&) { return compter(); }
    bool binary(json::binary_t&) { return compter(); }
    bool start_object(std::size_t) { return compter(); }
    bool key(json::string_t&) { return compter(); }
    // A container was counted when it opened, so {"a":1} makes three: the object, its key and its
    // value.
    bool end_object() { return true; }
    bool start_array(std::size_t) { return compter(); }
    bool end_array() { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // Returning false makes `sax_parse` stop at once and return false itself.
    bool compter() { return ++noeuds_ <= kNoeudsCorpsMax; }
    std::size_t noeuds_ = 0;
};

}  // namespace

std::string_view texteDe(const nlohmann::json& objet, std::string_view cle) {
    if (!objet.is_object()) return {};
    const auto valeur = objet.find(cle);
    if (valeur == objet.end() || !valeur->is_string()) return {};
    return valeur->get_ref<const std::string&>();
}

bool vraiDe(const nlohmann::json& objet, std::string_view cle) {
    if (!objet.is_object()) return false;
    const auto valeur = objet.find(cle);
    return valeur != objet.end() && valeur->is_boolean() && valeur->get<bool>();
}

std::optional<std::uint64_t> entierNonNegatif(const nlohmann::json& valeur) {
    if (valeur.is_number_unsigned()) return valeur.get<std::uint64_t>();
    // The parser stores non-negative integers as unsigned, but a value built in code from a signed
    // integer keeps the signed type even when it is positive.
    if (valeur.is_number_integer() && valeur.get<std::int64_t>() >= 0)
        return static_cast<std::uint64_t>(valeur.get<std::int64_t>());
    return std::nullopt;
}

std::optional<std::uint64_t> entierNonNegatifDe(const nlohmann::json& objet, std::string_view cle) {
    if (!objet.is_object()) return std::nullopt;
    const auto valeur = objet.find(cle);
    return valeur == objet.end() ? std::nullopt : entierNonNegatif(*valeur);
}

std::optional<nlohmann::json> lireJsonBorne(std::string_view texte) {
    if (!profondeurAcceptable(texte)) return std::nullopt;
    // The last argument turns exceptions off: invalid text gives a discarded value instead.
    auto valeur = nlohmann::json::parse(texte, nullptr, false);
    if (valeur.is_discarded()) return std::nullopt;
    return valeur;
}

nlohmann::json lireObjetJson(std::string_view texte) {
    auto valeur = lireJsonBorne(texte);
    return valeur && valeur->is_object() ? std::move(*valeur) : nlohmann::json::object();
}

nlohmann::json lireObjetCorps(std::string_view texte) {
    CompteurNoeuds compteur;
    // The depth goes first because it is the cheaper test. An accepted body is then read a second
    // time, this time building the value.
    if (!profondeurAcceptable(texte) || !nlohmann::json::sax_parse(texte, &compteur)) return nlohmann::json::object();
    return lireObjetJson(texte);
}

std::string horodatageIso(std::uint64_t ms) {
    const auto secondes = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&secondes, &utc);
    char tampon[96];
    // `tm_year` counts from 1900 and `tm_mon` from 0. For 1500 ms the text is
    // "1970-01-01T00:00:01.500Z".
    std::snprintf(tampon, sizeof tampon, "%04d-%02d-%02dT%02d:%02d:%02d.%03uZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<unsigned>(ms % 1000));
    return tampon;
}

}  // namespace korvel
