/*
 * Runs a real server inside the test process and talks to it over loopback sockets. The fixture
 * builds a runtime with replaced system services, starts it through the command table and keeps
 * the port read from the status, which its HTTP helpers then use. A request is assembled by hand
 * as text, sent on a new connection, and its answer is cut into status, headers and body by a
 * small parser. The clock is an atomic shared by the fixture and the runtime, so a test that
 * advances it moves the server's time as well.
 */
#include "serveur_essai.hpp"

#include <gtest/gtest.h>

#include <random>

#include "commun/json_compact.hpp"
#include "commun/texte_utf8.hpp"
#include "lan/commandes.hpp"
#include "lan/serveur.hpp"
#include "socket_essai.hpp"

namespace korvel::essai {

using nlohmann::json;

namespace {

// Bounds each receive: a server that stays silent ends the read after ten seconds instead of
// hanging the test.
constexpr std::chrono::milliseconds kDelaiClient{10'000};

}  // namespace

int connecterDepuis(std::uint16_t port, const std::string& adresseLocale) {
    const int s = ouvrirSocketTcp();
    delaiReception(s, kDelaiClient);
    if (!adresseLocale.empty()) {
        sockaddr_in locale{};
        locale.sin_family = AF_INET;
        ::inet_pton(AF_INET, adresseLocale.c_str(), &locale.sin_addr);
        // Binding before connecting fixes the source address the server sees. The port was left at
        // zero, so the system picks one. A failure closes the socket here, so the caller has
        // something to close only when the result is not -1.
        if (::bind(s, reinterpret_cast<sockaddr*>(&locale), sizeof locale) != 0) {
            fermerSocket(s);
            return -1;
        }
    }
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(port);
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
        fermerSocket(s);
        return -1;
    }
    return s;
}

namespace {

// Cuts the bytes at the first blank line: the headers before it, the body after it. Without a
// blank line the answer keeps its defaults.
ReponseBrute analyser(const std::string& brut) {
    ReponseBrute reponse;
    const auto finEntetes = brut.find("\r\n\r\n");
    if (finEntetes == std::string::npos) return reponse;
    std::string entetes = brut.substr(0, finEntetes);
    reponse.corps = brut.substr(finEntetes + 4);
    std::size_t debut = 0;
    bool premiere = true;
    while (debut <= entetes.size()) {
        const auto fin = entetes.find("\r\n", debut);
        const std::string ligne = entetes.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        if (premiere) {
            reponse.ligneStatut = ligne;
            // In "HTTP/1.1 200 OK" the first nine characters are the version and a space, so the
            // three from index 9 are the code. A line without digits there makes stoi throw.
            reponse.code = std::stoi(ligne.substr(9, 3));
            premiere = false;
        } else if (const auto deuxPoints = ligne.find(": "); deuxPoints != std::string::npos) {
            const std::string nom = ligne.substr(0, deuxPoints);
            reponse.nomsEntetes.push_back(nom);
            // A header sent twice keeps its last value in the map, while the list of names shows
            // both.
            reponse.entetes[enMinusculesAscii(nom)] = ligne.substr(deuxPoints + 2);
        }
        // The last header has no line end of its own, because the block was cut just before the
        // blank line.
        if (fin == std::string::npos) break;
        debut = fin + 2;
    }
    return reponse;
}

}  // namespace

bool envoyerTout(int s, std::string_view octets) {
    while (!octets.empty()) {
        // The system may accept only part of the bytes, so the loop drops what went out and sends
        // the rest.
        const ssize_t n = ::send(s, octets.data(), octets.size(), kEnvoiSansSignal);
        if (n <= 0) return false;
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

ReponseBrute lireReponse(int s, std::string& dejaRecu) {
    std::string brut = std::move(dejaRecu);
    // A moved-from string has no guaranteed content, so it is emptied explicitly before it may
    // receive the surplus.
    dejaRecu.clear();
    std::size_t attendu = std::string::npos;
    char tampon[65536];
    while (true) {
        if (attendu == std::string::npos) {
            if (const auto fin = brut.find("\r\n\r\n"); fin != std::string::npos) {
                const ReponseBrute entetes = analyser(brut.substr(0, fin + 4));
                const std::string longueur = entetes.entete("content-length");
                // Total size of the answer: with the blank line at 100 and a Content-Length of 20,
                // 100 + 4 + 20 = 124 bytes. A missing length counts as no body.
                attendu = fin + 4 + (longueur.empty() ? 0 : std::stoul(longueur));
            }
        }
        // Tested before receiving, so an answer already complete in the carried-over bytes is
        // returned without waiting on the network.
        if (attendu != std::string::npos && brut.size() >= attendu) {
            dejaRecu = brut.substr(attendu);
            brut.resize(attendu);
            return analyser(brut);
        }
        const ssize_t n = ::recv(s, tampon, sizeof tampon, 0);
        // A closed connection, an error and an expired time-out all end here, with whatever had
        // arrived.
        if (n <= 0) return analyser(brut);
        brut.append(tampon, static_cast<std::size_t>(n));
    }
}

ReponseBrute envoyerBrut(std::uint16_t port, const std::string& octets, const std::string& adresseLocale) {
    const int s = connecterDepuis(port, adresseLocale);
    if (s < 0) return {};
    // A send that stops early does not end the call: an answer that still arrives is read. Only a
    // failed connection skips the reading and gives code 0.
    envoyerTout(s, octets);
    std::string reste;
    const ReponseBrute reponse = lireReponse(s, reste);
    fermerSocket(s);
    return reponse;
}

ReponseBrute requete(std::uint16_t port, const std::string& methode, const std::string& cible, const std::string& corps,
                     const std::string& jeton) {
    std::string octets = methode + " " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!jeton.empty()) octets += "Authorization: Bearer " + jeton + "\r\n";
    if (methode == "POST") octets += "Content-Type: application/json\r\n";
    // A POST announces its length even when the body is empty, as "Content-Length: 0"; a GET
    // without a body sends no length.
    if (!corps.empty() || methode == "POST") octets += "Content-Length: " + std::to_string(corps.size()) + "\r\n";
    octets += "\r\n" + corps;
    return envoyerBrut(port, octets);
}

std::uint16_t portLibre() {
    const int s = ouvrirSocketTcp();
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse);
    // The bind asked for port 0, which lets the system choose, and getsockname reads the choice
    // back.
    socklen_t taille = sizeof adresse;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &taille);
    fermerSocket(s);
    // Leaves room for the ten ports tried above it.
    const std::uint16_t port = ntohs(adresse.sin_port);
    // A reported 65500 becomes 64500, while 65000 is kept as it is.
    return port > 65000 ? static_cast<std::uint16_t>(port - 1000) : port;
}

DossierTemporaire::DossierTemporaire() {
    std::random_device alea;
    chemin_ = std::filesystem::temp_directory_path() / ("korvel-lan-essai-" + std::to_string(alea()));
    std::filesystem::create_directories(chemin_);
}

DossierTemporaire::~DossierTemporaire() {
    std::error_code erreur;
    // The error_code overload keeps a failed removal from throwing out of the destructor; the
    // error is ignored.
    std::filesystem::remove_all(chemin_, erreur);
}

// The shared pointer is declared before the reference bound to its target, so it is initialised
// first; swapping the two members would bind the reference through an unset pointer.
ServeurEssai::ServeurEssai(const std::filesystem::path& donneesLocales, DelaisConnexion delais,
                           RemplacementFichier remplacer)
    : horlogePartagee_(std::make_shared<std::atomic<std::uint64_t>>(kDebutHorloge)), horloge_(*horlogePartagee_) {
    ServicesSysteme services = servicesSystemeReels();
    // The lambda holds its own share of the clock, so the clock lives as long as the services that
    // read it.
    services.horloge = [horloge = horlogePartagee_] { return horloge->load(); };
    services.sonde = [](std::string_view, std::uint16_t) { return std::optional<AdresseIpv4>(); };
    services.nomMachine = [] { return std::string(kNomMachine); };
    services.delais = delais;
    if (remplacer) services.remplacerFichier = std::move(remplacer);
    // Only LOCALAPPDATA has a value; other names read as unset, which keeps the real environment
    // of the machine out of the tests.
    services.environnement = [dossier = donneesLocales.string()](const char* nom) -> std::optional<std::string> {
        if (std::string_view(nom) == "LOCALAPPDATA") return dossier;
        return std::nullopt;
    };
    runtime_ = std::make_shared<WifiRuntime>(std::move(services));
    enregistrerCommandesWifi(commandes_, runtime_);
}

ServeurEssai::~ServeurEssai() {
    // Runs even when the test has already stopped the server, so both stop calls must accept being
    // made again.
    arreter();
}

json ServeurEssai::demarrer(const json& snapshot, std::uint16_t port) {
    const json statut = commande("demarrer_serveur_wifi",
                                 {{"port", port == 0 ? portLibre() : port}, {"snapshotJson", jsonCompact(snapshot)}});
    // The port comes from the status, since the server may listen on another one than requested. A
    // refused command gives JSON null, on which value throws, so the test does not go on without a
    // server.
    port_ = statut.value("port", std::uint16_t{0});
    return statut;
}

void ServeurEssai::arreter() {
    arreterServeurWifi(*runtime_);
    attendreArretServeurWifi(*runtime_);
}

json ServeurEssai::commande(const std::string& nom, const json& args) {
    const auto reponse = commandes_.appeler(nom, args);
    // Records a failure without ending the test; the caller then receives JSON null, as it does
    // for a command that returns nothing.
    EXPECT_TRUE(reponse) << nom << " : " << (reponse ? "" : reponse.message());
    if (!reponse || reponse.valeur().is_null()) return nullptr;
    // The command's value is a string that itself holds JSON, hence the second parse.
    return json::parse(reponse.valeur().get<std::string>());
}

json ServeurEssai::pousserSnapshot(const json& snapshot) {
    return commande("maj_snapshot_wifi", {{"snapshotJson", jsonCompact(snapshot)}});
}

json ServeurEssai::tirer() {
    return commande("tirer_mutations_wifi");
}

ReponseBrute ServeurEssai::get(const std::string& cible, const std::string& jeton) const {
    return requete(port_, "GET", cible, "", jeton);
}

ReponseBrute ServeurEssai::post(const std::string& cible, const json& corps, const std::string& jeton) const {
    return requete(port_, "POST", cible, jsonCompact(corps), jeton);
}

std::string ServeurEssai::connecter(const std::string& identifiant, const std::string& pin,
                                    const std::string& motDePasse) {
    const auto reponse =
        post("/api/wifi/login",
             {{"identifiant", identifiant}, {"pin_hash_hex", pin}, {"mot_de_passe_hash_hex", motDePasse}});
    EXPECT_EQ(reponse.code, 200) << reponse.corps;
    // After a refusal the token is empty, and a request given an empty token carries no
    // Authorization header.
    return reponse.code == 200 ? reponse.json().value("token", "") : std::string();
}

ReponseBrute ServeurEssai::muter(const std::string& jeton, const json& mutation) const {
    return post("/api/wifi/mutate", mutation, jeton);
}

json compte(const std::string& id, const std::string& identifiant, const std::string& role, bool premierAcces) {
    json c = {{"id", id},
              {"identifiant", identifiant},
              {"nom_complet", "Nom de " + identifiant},
              {"role", role},
              {"actif", true},
              {"sel_hex", "sel-" + identifiant},
              {"pin_hash_hex", "pin-" + identifiant},
              {"cree_le", "2026-01-01T00:00:00.000Z"}};
    // The owner has a PIN hash only; other roles also get a password hash, so "operateur" logs in
    // with "pin-operateur" and "mdp-operateur".
    if (role != "proprietaire") c["mot_de_passe_hash_hex"] = "mdp-" + identifiant;
    if (premierAcces) c["premier_acces"] = true;
    return c;
}

json snapshotDeBase() {
    // One account per role and empty tables. The empty lists are written json::array() because
    // bare braces would not give an array.
    return {{"app_nom", "KORVEL Scenarel Pro"},
            {"app_version", "2.1.0"},
            {"identifiant_paquet", "com.korvel.scenarel"},
            {"structure", {{"nomOrganisme", "Compagnie du Fleuve"}}},
            {"comptes",
             {compte("c-proprio", "Directrice", "proprietaire"), compte("c-gest", "gestion", "gestionnaire"),
              compte("c-op", "operateur", "operateur"), compte("c-lect", "lecteur", "lecteur")}},
            {"invitations", json::array()},
            {"tables",
             {{"creations_pieces_theatre", json::array()},
              {"repetitions_troupe_theatre", json::array()},
              {"representations_tournees_theatre", json::array()},
              {"costumes_decors_regie", json::array()},
              {"tresorerie_scenarel", json::array()}}},
            {"tombstones", json::array()}};
}

json enregistrement(const std::string& id, std::uint64_t version, const std::string& titre) {
    // The dates are fixed, so two records with the same id differ only by version and title.
    return {{"id", id},
            {"titre_spectacle", titre},
            {"version_enregistrement", version},
            {"cree_le", "2026-03-01T10:00:00.000Z"},
            {"modifie_le", "2026-03-01T10:00:00.000Z"},
            {"est_exemple", false},
            {"est_formation", false}};
}

}  // namespace korvel::essai
