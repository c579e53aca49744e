#pragma once
// The connections being served: how many in all and per client address, their descriptors so that
// a stop can end them at once, and the memory their request bodies may take together. Connection
// threads are never joined; this is what lets a stop wait for them and bounds what a flood of
// clients can make the server hold.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace korvel {

// Connections served at once; one beyond it is closed unanswered, so that a flood of idle
// connections cannot make the server hold a thread and a buffer for each.
inline constexpr std::size_t kMaxConnexionsSimultanees = 64;
// A quarter of the places for one device: a phone needs two or three at once, and one hostile
// device on the Wi-Fi cannot take the places of the others.
inline constexpr std::size_t kMaxConnexionsParAdresse = 16;
// Request bodies read and parsed at once, all connections together: a parsed JSON body takes
// several times its size, so sixty-four 4 MiB bodies at once would take gigabytes. A body that
// does not fit waits for the others, within its request's deadline.
inline constexpr std::size_t kBudgetCorpsEnVol = 16 * 1024 * 1024;
// Past this much body memory in flight, the allocator is asked to give the freed pages back to
// the system once no body is left: glibc keeps them otherwise, per thread arena.
inline constexpr std::size_t kSeuilRestitutionMemoire = 1024 * 1024;

class SuiviConnexions;

// Holds a place among the connections served at once for the life of one connection thread.
class PlaceConnexion {
public:
    PlaceConnexion(std::shared_ptr<SuiviConnexions> suivi, std::string adresse, int descripteur);
    PlaceConnexion(PlaceConnexion&& autre) noexcept = default;
    PlaceConnexion& operator=(PlaceConnexion&&) = delete;
    ~PlaceConnexion();

private:
    std::shared_ptr<SuiviConnexions> suivi_;
    std::string adresse_;
    int descripteur_;
};

// A share of the body budget, given back when the request has been answered.
class PartCorps {
public:
    PartCorps(SuiviConnexions& suivi, std::size_t octets) : suivi_(&suivi), octets_(octets) {}
    PartCorps(const PartCorps&) = delete;
    PartCorps& operator=(const PartCorps&) = delete;
    ~PartCorps();

private:
    SuiviConnexions* suivi_;
    std::size_t octets_;
};

class SuiviConnexions;

// A connection thread, counted from before it starts to its very end. Threads wait a while for the
// next connection; the stop waits for every one to end, so that none still runs (holding its
// crypto library state) when the program goes on or exits.
class FilConnexion {
public:
    explicit FilConnexion(std::shared_ptr<SuiviConnexions> suivi);
    FilConnexion(FilConnexion&& autre) noexcept = default;
    FilConnexion& operator=(FilConnexion&&) = delete;
    FilConnexion(const FilConnexion&) = delete;
    FilConnexion& operator=(const FilConnexion&) = delete;
    ~FilConnexion();

private:
    std::shared_ptr<SuiviConnexions> suivi_;
};

class SuiviConnexions : public std::enable_shared_from_this<SuiviConnexions> {
public:
    // Nothing when the server or this address has no place left.
    std::optional<PlaceConnexion> reserver(const std::string& adresse, int descripteur);
    // Ends every connection being served: their reads and writes return at once.
    void interrompreToutes();
    // Until every connection is answered and every connection thread has ended.
    void attendreFin();
    std::size_t enCours() const;
    std::size_t corpsEnVol() const;

    // Waits until `octets` fit in the body budget, at most until `echeance`.
    std::optional<PartCorps> reserverCorps(std::size_t octets, std::chrono::steady_clock::time_point echeance);

private:
    friend class PlaceConnexion;
    friend class PartCorps;
    friend class FilConnexion;
    void liberer(const std::string& adresse, int descripteur);
    void rendreCorps(std::size_t octets);

    mutable std::mutex verrou_;
    std::condition_variable fin_;
    std::condition_variable corpsRendu_;
    std::size_t enCours_ = 0;
    std::size_t fils_ = 0;
    std::map<std::string, std::size_t> parAdresse_;
    std::set<int> descripteurs_;
    std::size_t corpsEnVol_ = 0;
    std::size_t corpsDepuisRestitution_ = 0;
};

}  // namespace korvel
