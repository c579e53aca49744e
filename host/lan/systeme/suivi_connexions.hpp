#pragma once
// The connections open at once, in all and per client address, and the memory their request
// bodies take together: what bounds how much a flood of clients can make the server hold.
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace korvel {

// Connections open at once; one beyond it is closed unanswered. An idle or slow connection costs
// the event loop a socket and a few kilobytes, so the cap is far above what a troupe's devices
// need: a few laptops on the Wi-Fi cannot fill it within the per-address cap below.
inline constexpr std::size_t kMaxConnexionsSimultanees = 1024;
// A phone needs two or three connections at once: one hostile device on the Wi-Fi cannot take the
// places of the others.
inline constexpr std::size_t kMaxConnexionsParAdresse = 16;
// The first bytes of every body are not counted: the small bodies of logins and changes never wait
// for large ones, and all connections together cannot hold more than the connection cap times this.
inline constexpr std::size_t kCorpsSansBudget = 64 * 1024;
// Body bytes beyond that, all connections together, counted as they arrive (never on the announced
// size): past the budget, the connections with large bodies stop reading until some is given back.
inline constexpr std::size_t kBudgetCorpsEnVol = 16 * 1024 * 1024;
// Past this much body memory given back, the allocator is asked to return its freed pages to the
// system once no body is left: glibc keeps them otherwise, per thread arena.
inline constexpr std::size_t kSeuilRestitutionMemoire = 1024 * 1024;

class SuiviConnexions;

// Holds a place among the connections open at once for the life of one connection.
class PlaceConnexion {
public:
    PlaceConnexion(std::shared_ptr<SuiviConnexions> suivi, std::string adresse);
    PlaceConnexion(PlaceConnexion&& autre) noexcept = default;
    PlaceConnexion& operator=(PlaceConnexion&&) = delete;
    ~PlaceConnexion();

private:
    std::shared_ptr<SuiviConnexions> suivi_;
    std::string adresse_;
};

// The share of the body budget one request holds, grown as its body arrives and given back whole
// when the body and what was parsed from it are freed.
class PartCorps {
public:
    explicit PartCorps(std::shared_ptr<SuiviConnexions> suivi) : suivi_(std::move(suivi)) {}
    PartCorps(PartCorps&& autre) noexcept : suivi_(std::move(autre.suivi_)), octets_(autre.octets_) {
        autre.octets_ = 0;
    }
    PartCorps& operator=(PartCorps&&) = delete;
    ~PartCorps();

    // False, taking nothing, while the budget is spent.
    bool prendre(std::size_t octets);
    // Gives the whole share back, for the next request of the same connection.
    void rendre();
    std::size_t octets() const { return octets_; }

private:
    std::shared_ptr<SuiviConnexions> suivi_;
    std::size_t octets_ = 0;
};

class SuiviConnexions : public std::enable_shared_from_this<SuiviConnexions> {
public:
    // Nothing when the server or this address has no place left.
    std::optional<PlaceConnexion> reserver(const std::string& adresse);
    std::size_t enCours() const;
    std::size_t ouvertesDe(const std::string& adresse) const;
    std::size_t corpsEnVol() const;

private:
    friend class PlaceConnexion;
    friend class PartCorps;
    void liberer(const std::string& adresse);
    bool prendreCorps(std::size_t octets);
    void rendreCorps(std::size_t octets);

    mutable std::mutex verrou_;
    std::size_t enCours_ = 0;
    std::map<std::string, std::size_t> parAdresse_;
    std::size_t corpsEnVol_ = 0;
    std::size_t corpsDepuisRestitution_ = 0;
};

}  // namespace korvel
