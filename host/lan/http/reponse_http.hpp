#pragma once
// The one shape of every answer the server writes: a status, a media type and a body, sent with
// exactly six headers: its type and length, "Cache-Control: no-store", "Connection" (whether the
// connection waits for another request) and the two that forbid framing the page.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace korvel {

inline constexpr std::string_view kTypeJson = "application/json; charset=utf-8";
inline constexpr std::string_view kTypeTexte = "text/plain";
inline constexpr std::string_view kTypeHtml = "text/html; charset=utf-8";

struct ReponseHttp {
    int code = 200;
    std::string type;
    std::string corps;
    // Bytes written after `corps`, shared with other answers and never changed (the snapshot
    // route's records), so that many readers of one large answer do not each hold a copy.
    std::shared_ptr<const std::string> suite = nullptr;
};

std::string_view raisonStatut(int code);

enum class SuiteConnexion { fermer, garder };

// The status line and headers, up to and including the blank line.
std::string enteteReponse(const ReponseHttp& reponse, SuiteConnexion suite = SuiteConnexion::fermer);

// The bytes written to the socket (`repondre`), in one piece.
std::string serialiserReponse(const ReponseHttp& reponse);

// Compact JSON, keys in ascending byte order.
ReponseHttp reponseJson(int code, const nlohmann::json& objet);

// A refusal of the JSON routes: `ok` false and the French sentence.
ReponseHttp reponseErreur(int code, std::string_view erreur);

ReponseHttp reponseTexte(int code, std::string corps);

}  // namespace korvel
