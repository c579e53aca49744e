#pragma once
// What background commands share with the window while it is open: a way to push events to the
// page (a download's progress), and the closing signal that cuts their long work short, so that
// closing the window never waits for a transfer of several minutes.
#include <atomic>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace korvel {

// Delivers one event to the page; the shell's implementation may be called from any thread.
using EmetteurEvenement = std::function<void(const std::string& nom, const nlohmann::json& detail)>;

// The script the window runs to hand one event to the page: a call to the receiver the bridge
// script installs, which dispatches it on `window` as a CustomEvent with `detail`.
std::string appelEvenementPage(const std::string& nom, const nlohmann::json& detail);

class LiaisonPage {
public:
    // The shell connects the page once its window exists.
    void brancher(EmetteurEvenement emetteur);
    // The shell calls this as the window closes: later events are dropped, and `fermee` tells long
    // work to give up.
    void fermer();
    bool fermee() const { return fermee_.load(); }
    // Dropped when no page is connected.
    void emettre(const std::string& nom, const nlohmann::json& detail) const;

private:
    mutable std::mutex verrou_;
    EmetteurEvenement emetteur_;
    std::atomic<bool> fermee_ = false;
};

}  // namespace korvel
