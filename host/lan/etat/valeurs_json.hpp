#pragma once
// Reading the generic JSON records the server keeps (accounts, sessions, records, changes): a key
// of the wrong type must read as absent, never throw in the middle of a request.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// Deeper documents are refused: copying and writing JSON recurse once per level, and a body of
// four million "[" would otherwise exhaust a connection thread's stack.
inline constexpr std::size_t kProfondeurJsonMax = 64;

// The text under `cle`, or the empty text when the key is missing or not a text. The view lives as
// long as the object is neither changed nor destroyed; it spares a copy per record in the scans of
// whole tables.
std::string_view texteDe(const nlohmann::json& objet, std::string_view cle);

// True only for the JSON value true.
bool vraiDe(const nlohmann::json& objet, std::string_view cle);

// A non-negative integer (JSON integers only, not fractions).
std::optional<std::uint64_t> entierNonNegatif(const nlohmann::json& valeur);
std::optional<std::uint64_t> entierNonNegatifDe(const nlohmann::json& objet, std::string_view cle);

// Values and keys of one request body, at most. Parsed, a JSON value takes up to some fifty times
// its text ("[{},{},…]"): counting bytes alone would let a 4 MiB body take hundreds of megabytes
// while it is parsed. A team member's change is one record, far below this.
inline constexpr std::size_t kNoeudsCorpsMax = 100'000;

// An object read from outside text: invalid, too deep or not an object gives the empty object.
nlohmann::json lireObjetJson(std::string_view texte);

// The same for a request body, which is also refused (read as the empty object) past
// `kNoeudsCorpsMax` values and keys: they are counted before anything is built.
nlohmann::json lireObjetCorps(std::string_view texte);

// Any JSON value from outside text, nothing when invalid or too deep.
std::optional<nlohmann::json> lireJsonBorne(std::string_view texte);

// "YYYY-MM-DDTHH:MM:SS.sssZ", the form of the interface's timestamps.
std::string horodatageIso(std::uint64_t ms);

}  // namespace korvel
