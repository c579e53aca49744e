// Late answers reach the page only from the window's thread: work posted from the bridge's
// background threads runs there, in order, and work posted after the window closed never runs.
#include "platform/windows/boucle_fenetre.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace korvel {
namespace {

constexpr int kFils = 4;
constexpr int kTachesParFil = 50;

// A window procedure receives no pointer to the test's objects, so it finds the loop here. It must
// be set before the window gets kMessageTachesEnAttente, which dereferences it.
BoucleFenetre* boucleEssai = nullptr;

LRESULT CALLBACK procedureEssai(HWND fenetre, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == kMessageTachesEnAttente) {
        boucleEssai->executerEnAttente();
        return 0;
    }
    return DefWindowProcW(fenetre, message, wparam, lparam);
}

HWND fenetreMessages() {
    WNDCLASSEXW classe{};
    classe.cbSize = sizeof classe;
    classe.lpfnWndProc = procedureEssai;
    classe.hInstance = GetModuleHandleW(nullptr);
    classe.lpszClassName = L"KorvelEssaiBoucle";
    RegisterClassExW(&classe);
    // HWND_MESSAGE makes a window that is never shown and only receives messages.
    return CreateWindowExW(0, classe.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, classe.hInstance,
                           nullptr);
}

// Runs the window's loop until `fini` holds.
template <typename Condition>
void pomperJusqua(Condition fini) {
    // The condition is tested before GetMessageW, which blocks on an empty queue. WM_QUIT (0) and
    // an error (-1) end the loop as well.
    MSG message{};
    while (!fini() && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}

TEST(BoucleFenetre, LesTachesDesAutresFilsTournentSurLeFilDeLaFenetreDansLeurOrdre) {
    BoucleFenetre boucle;
    boucleEssai = &boucle;
    HWND fenetre = fenetreMessages();
    ASSERT_NE(fenetre, nullptr);
    boucle.attacher(fenetre);

    const DWORD filFenetre = GetCurrentThreadId();
    std::map<int, std::vector<int>> vues;  // touched only on the window's thread
    std::atomic<int> horsFil = 0;
    // A plain int is enough because the tasks run on the window's thread, the same one that reads
    // it.
    int executees = 0;
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f)
        fils.emplace_back([&, f] {
            for (int i = 0; i < kTachesParFil; ++i)
                boucle.poster([&, f, i] {
                    if (GetCurrentThreadId() != filFenetre) ++horsFil;
                    vues[f].push_back(i);
                    ++executees;
                });
        });
    // All 200 tasks are posted before the first message is pumped, so poster must return without
    // waiting for its task to run.
    for (auto& fil : fils) fil.join();
    pomperJusqua([&] { return executees == kFils * kTachesParFil; });

    EXPECT_EQ(horsFil.load(), 0);
    for (int f = 0; f < kFils; ++f) {
        ASSERT_EQ(vues[f].size(), static_cast<std::size_t>(kTachesParFil));
        // Order is promised within one posting thread; how the four threads interleave is left
        // open.
        for (int i = 0; i < kTachesParFil; ++i) EXPECT_EQ(vues[f][i], i);
    }

    // Queued while the loop is still attached but not yet run when detacher is called, so the
    // count must stay at 200.
    boucle.poster([&] { ++executees; });
    boucle.detacher();
    bool tardive = false;
    // The other case, a task posted from another thread once the loop is detached. The join makes
    // sure the post happened before the queue is drained.
    std::thread([&] { boucle.poster([&] { tardive = true; }); }).join();
    PostMessageW(fenetre, WM_NULL, 0, 0);
    // PeekMessageW returns at once when the queue is empty, where GetMessageW would wait forever.
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_FALSE(tardive);
    EXPECT_EQ(executees, kFils * kTachesParFil) << "une tâche en attente à la fermeture ne tourne plus";
    DestroyWindow(fenetre);
    boucleEssai = nullptr;
}

}  // namespace
}  // namespace korvel
