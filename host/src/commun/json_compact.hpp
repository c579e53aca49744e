#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace korvel {

// Compact JSON with keys in ascending byte order (nlohmann's default object is a std::map).
// Invalid UTF-8 in a text is replaced rather than failing the whole answer.
inline std::string jsonCompact(const nlohmann::json& valeur) {
    return valeur.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The answer of a command that returns a JSON document as text, which the page parses.
inline nlohmann::json texteJson(const nlohmann::json& document) {
    return nlohmann::json(jsonCompact(document));
}

}  // namespace korvel
