#pragma once
// A real server on a loopback port for the tests: a fake clock that the test moves, a temporary
// LOCALAPPDATA, no address probe; started, waited for, stopped and joined.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>

#include "lan/etat/wifi_runtime.hpp"
#include "pont/table_commandes.hpp"

namespace korvel::essai {

inline constexpr std::uint64_t kDebutHorloge = 1'800'000'000'000;
// The machine's name as the test server's system gives it.
inline constexpr std::string_view kNomMachine = "Poste-Regie.maison";

struct ReponseBrute {
    int code = 0;
    std::string ligneStatut;
    std::map<std::string, std::string> entetes;  // names in lower case
    std::vector<std::string> nomsEntetes;        // as sent, in order
    std::string corps;
    nlohmann::json json() const { return nlohmann::json::parse(corps); }
    std::string entete(const std::string& nomMinuscule) const {
        const auto trouve = entetes.find(nomMinuscule);
        return trouve == entetes.end() ? std::string() : trouve->second;
    }
};

// A connection to the server from a loopback address of our choice (every 127.x.y.z reaches the
// server; empty: the system's choice), or -1. A different address stands for a different device.
int connecterDepuis(std::uint16_t port, const std::string& adresseLocale = "");

// Sends every byte; false when the connection fails first.
bool envoyerTout(int s, std::string_view octets);
// Reads one whole answer (its headers, then as many bytes as its Content-Length says) from a
// connection that may stay open; `dejaRecu` carries what came after it (the next pipelined
// answers). When the server closes first, what came is analysed as it is (code 0 without headers).
ReponseBrute lireReponse(int s, std::string& dejaRecu);

// Sends the bytes as they are on a new connection and reads one answer.
ReponseBrute envoyerBrut(std::uint16_t port, const std::string& octets, const std::string& adresseLocale = "");
ReponseBrute requete(std::uint16_t port, const std::string& methode, const std::string& cible,
                     const std::string& corps = "", const std::string& jeton = "");

// Polls the condition until it holds (true) or the time is up (false).
template <typename Condition>
bool attendreQue(Condition condition, std::chrono::milliseconds delai) {
    const auto limite = std::chrono::steady_clock::now() + delai;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limite) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A port the system just reported free, to start from: the fallback covers a race with others.
std::uint16_t portLibre();

// A folder removed with the object.
class DossierTemporaire {
public:
    DossierTemporaire();
    ~DossierTemporaire();
    const std::filesystem::path& chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_;
};

class ServeurEssai {
public:
    // `remplacer`, when given, writes the state file in place of the system.
    explicit ServeurEssai(const std::filesystem::path& donneesLocales, DelaisConnexion delais = {},
                          RemplacementFichier remplacer = {});
    ~ServeurEssai();

    // Starts on a free port (or `port`) and answers the status.
    nlohmann::json demarrer(const nlohmann::json& snapshot, std::uint16_t port = 0);
    void arreter();
    nlohmann::json commande(const std::string& nom, const nlohmann::json& args = nlohmann::json::object());
    nlohmann::json pousserSnapshot(const nlohmann::json& snapshot);
    nlohmann::json tirer();

    std::uint16_t port() const { return port_; }
    void avancer(std::uint64_t ms) { horloge_ += ms; }
    std::uint64_t maintenant() const { return horloge_.load(); }
    WifiRuntime& runtime() { return *runtime_; }

    ReponseBrute get(const std::string& cible, const std::string& jeton = "") const;
    ReponseBrute post(const std::string& cible, const nlohmann::json& corps, const std::string& jeton = "") const;
    // Logs in and answers the token (fails the test when refused).
    std::string connecter(const std::string& identifiant, const std::string& pin, const std::string& motDePasse = "");
    ReponseBrute muter(const std::string& jeton, const nlohmann::json& mutation) const;

private:
    std::shared_ptr<std::atomic<std::uint64_t>> horlogePartagee_;
    std::atomic<std::uint64_t>& horloge_;
    std::shared_ptr<WifiRuntime> runtime_;
    TableCommandes commandes_;
    std::uint16_t port_ = 0;
};

// Accounts of every role, with fake derived keys: the server compares texts only.
nlohmann::json compte(const std::string& id, const std::string& identifiant, const std::string& role,
                      bool premierAcces = false);
nlohmann::json snapshotDeBase();
nlohmann::json enregistrement(const std::string& id, std::uint64_t version, const std::string& titre = "Pièce");

}  // namespace korvel::essai
