// libFuzzer target for what the server reads from outside: the request reader, the JSON routes'
// bodies, pushed snapshots and the state file. The first byte picks the entry point; each input
// starts from the same small state holding accounts of every role, an invitation and one session.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "lan/echanges/snapshot.hpp"
#include "lan/echanges/tirage.hpp"
#include "lan/etat/fichier_etat.hpp"
#include "lan/etat/valeurs_json.hpp"
#include "lan/etat/wifi_runtime.hpp"
#include "lan/http/reponse_http.hpp"
#include "lan/http/requete_http.hpp"
#include "lan/routeur.hpp"
#include "lan/serveur.hpp"

namespace {

using namespace korvel;
using nlohmann::json;

constexpr std::uint64_t kMaintenant = 1'800'000'000'000;
const std::string kJeton(64, 'a');

const ServicesSysteme& services() {
    static const ServicesSysteme s = [] {
        ServicesSysteme x = servicesSystemeReels();
        x.horloge = [] { return kMaintenant; };
        x.aleatoire = [](std::span<std::uint8_t> o) {
            std::memset(o.data(), 7, o.size());
            return true;
        };
        x.environnement = [](const char*) { return std::optional<std::string>(); };  // no state file
        return x;
    }();
    return s;
}

void preparer(WifiState& etat) {
    for (const char* role : {"proprietaire", "gestionnaire", "operateur", "lecteur"}) {
        etat.comptes.push_back({{"id", std::string("c-") + role},
                                {"identifiant", role},
                                {"role", role},
                                {"actif", true},
                                {"premier_acces", std::string(role) == "operateur"},
                                {"sel_hex", "00"},
                                {"pin_hash_hex", "11"},
                                {"mot_de_passe_hash_hex", "22"}});
    }
    etat.invitations.push_back({{"code", "123456"}, {"collaborateur_id", "c-operateur"}, {"statut", "active"}});
    etat.sessions.push_back({{"token", kJeton},
                             {"compte_id", "c-gestionnaire"},
                             {"derniere_activite_ms", kMaintenant},
                             {"expire_le_ms", kMaintenant + 1000},
                             {"revoquee", false}});
    etat.tables["creations_pieces_theatre"] = json::array({{{"id", "r1"}, {"version_enregistrement", 2}}});
}

// Hands the bytes out in pieces whose sizes follow the input, to reach every branch of the reader.
LectureFlux fluxDe(std::string_view octets) {
    return [octets, position = std::size_t{0}](std::span<char> tampon) mutable -> long {
        if (position >= octets.size()) return 0;
        const std::size_t morceau = 1 + static_cast<unsigned char>(octets[position]) % 97;
        const std::size_t n = std::min({morceau, tampon.size(), octets.size() - position});
        std::memcpy(tampon.data(), octets.data() + position, n);
        position += n;
        return static_cast<long>(n);
    };
}

RequeteHttp lecture() {
    return {.methode = "GET", .chemin = "/api/wifi/snapshot", .jeton = kJeton};
}

void verifierReponse(const ReponseHttp& reponse) {
    // Every JSON answer must be an object that reads back.
    // The snapshot route sends its records as a shared `suite` after `corps`: check the whole body.
    const std::string corps = reponse.corps + (reponse.suite ? *reponse.suite : std::string());
    if (reponse.type == kTypeJson && !json::parse(corps, nullptr, false).is_object()) __builtin_trap();
    (void)serialiserReponse(reponse);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    if (taille < 2) return 0;
    const std::string_view reste(reinterpret_cast<const char*>(donnees + 2), taille - 2);
    EtatPartage partage;
    preparer(partage.etat);

    switch (donnees[0] % 4) {
        case 0: {
            if (const auto requete = lireRequeteHttp(fluxDe(reste)))
                verifierReponse(routerRequete(*requete, partage, services()));
            break;
        }
        case 1: {
            static const char* const kRoutes[] = {"/api/wifi/rejoindre", "/api/wifi/login", "/api/wifi/logout",
                                                  "/api/wifi/mutate"};
            RequeteHttp requete;
            requete.methode = "POST";
            requete.chemin = kRoutes[donnees[1] % 4];
            requete.jeton = donnees[1] & 0x80 ? kJeton : "";
            requete.corps = std::string(reste);
            requete.typeContenu = "application/json";
            verifierReponse(routerRequete(requete, partage, services()));
            // A second change on top of the first, then a read of what was stored.
            verifierReponse(routerRequete(requete, partage, services()));
            verifierReponse(routerRequete(lecture(), partage, services()));
            break;
        }
        case 2: {
            if (const auto snapshot = lireJsonBorne(reste)) {
                appliquerSnapshot(partage.etat, *snapshot, kMaintenant);
                verifierReponse(routerRequete(lecture(), partage, services()));
                verifierReponse(routerRequete({.methode = "GET", .chemin = "/api/wifi/info"}, partage, services()));
                (void)tirerMutations(partage.etat, kMaintenant);
            }
            break;
        }
        default: {
            appliquerEtatWifi(partage.etat, reste, kMaintenant);
            (void)statutServeurWifi(partage.etat, true, kMaintenant);
            (void)serialiserEtatWifi(partage.etat);
            verifierReponse(routerRequete(lecture(), partage, services()));
            break;
        }
    }
    return 0;
}
