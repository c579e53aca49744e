#pragma once
// Sessions of secondary devices: the bearer token, the check that every read and change goes
// through, and the ways a session ends.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "contrats/contrats.hpp"
#include "lan/etat/wifi_runtime.hpp"
#include "lan/http/reponse_http.hpp"
#include "lan/systeme/services.hpp"

namespace korvel {

inline constexpr std::uint64_t kDureeSessionMs = 24ULL * 60 * 60 * 1000;
inline constexpr std::uint64_t kInactiviteSessionMaxMs = contrats::kInactiviteSessionMaxMs;
inline constexpr std::size_t kOctetsJeton = 32;
inline constexpr std::size_t kCaracteresLibelleAppareil = contrats::kCaracteresLibelleAppareil;
inline constexpr std::string_view kLibelleAppareilParDefaut = "Appareil collaborateur";
// Sessions open at once for one account; a login beyond it ends that account's oldest session, so
// that repeated logins cannot make every check and every pull scan thousands of sessions.
inline constexpr std::size_t kMaxSessionsOuvertesParCompte = 20;
// An ended session is kept this long to answer why it ended, then forgotten: the main device only
// ever pulls the active sessions.
inline constexpr std::uint64_t kGardeSessionTermineeMs = 60 * 60 * 1000;
inline constexpr std::size_t kMaxSessionsTerminees = 200;

// A refusal of a route: its status and the French sentence for `erreur`.
struct RefusRoute {
    int code;
    std::string erreur;
    // The check ended the session: the state file must learn it, so that a restart cannot revive it.
    bool sessionTerminee = false;
};

struct SessionVerifiee {
    std::size_t position;
    nlohmann::json compte;
};

// 32 bytes from the random source as 64 lower-case hexadecimal characters. Throws when the
// source fails: no session may be opened with a guessable token.
std::string nouveauJeton(const SourceAleatoire& aleatoire);

bool sessionActive(const nlohmann::json& session, std::uint64_t maintenantMs);
nlohmann::json sessionsActives(const WifiState& etat, std::uint64_t maintenantMs);

// Only the JSON value true lets an account log in and keep its sessions.
bool compteActif(const nlohmann::json& compte);

// The account as it may leave the server: without its salt and derived keys.
nlohmann::json comptePublic(nlohmann::json compte);

// The account's role as sessions and answers carry it: the default role when it names none.
std::string roleDuCompte(const nlohmann::json& compte);

nlohmann::json nouvelleSession(const nlohmann::json& compte, std::string_view libelleAppareil, std::string jeton,
                               std::uint64_t maintenantMs);

// Ends the session on the spot when it has run out.
std::variant<SessionVerifiee, RefusRoute> verifierSession(WifiState& etat, std::string_view jeton,
                                                          std::uint64_t maintenantMs);

// The same check for a route's answer: a refusal becomes the error answer, after the state file has
// learnt of a session the check ended.
std::variant<SessionVerifiee, ReponseHttp> verifierSessionPourRoute(EtatPartage& partage, std::string_view jeton,
                                                                    std::uint64_t maintenantMs,
                                                                    const LectureEnvironnement& environnement);

// Marks every session holding this token as ended; an empty token ends nothing.
void revoquerSessionsDuJeton(WifiState& etat, std::string_view jeton, std::uint64_t maintenantMs);

// After new accounts arrive: sessions whose account is gone or inactive end. True when one did.
bool revoquerSessionsSansCompteActif(WifiState& etat, std::uint64_t maintenantMs);

// Before a login adds a session: forgets the sessions ended or expired more than an hour ago (and
// the oldest ended ones beyond a bound), and ends the oldest open sessions of the account beyond
// its bound. Answers those it ended, as they were, for `rouvrirSessions`.
std::vector<nlohmann::json> elaguerSessions(WifiState& etat, std::string_view compteId, std::uint64_t maintenantMs);

// Takes back the ending of `terminees` (as `elaguerSessions` answered them) when the login that
// ended them is refused: each is open again where it is, or first in the list, with the oldest,
// when it was forgotten meanwhile.
void rouvrirSessions(WifiState& etat, const std::vector<nlohmann::json>& terminees);

}  // namespace korvel
