#pragma once
// Hands work to the window's thread from any thread: a queue drained when the window receives
// its wake-up message. Work posted after the window closed is dropped with the queue.
#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

namespace korvel {

inline constexpr UINT kMessageTachesEnAttente = WM_APP + 1;

class BoucleFenetre {
public:
    void attacher(HWND fenetre);
    void detacher();
    void poster(std::function<void()> tache);
    // On the window's thread, when it receives kMessageTachesEnAttente.
    void executerEnAttente();

private:
    std::mutex verrou_;
    HWND fenetre_ = nullptr;
    std::deque<std::function<void()>> taches_;
};

}  // namespace korvel
