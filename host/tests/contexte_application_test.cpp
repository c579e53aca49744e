/*
 * Tests two parts of the program's start: running a task on a dedicated thread with a large enough
 * stack, and building the context that holds the window's settings, the page's origin, the bridge
 * script and the security policy. Each has a failure case, in which the caller must be told.
 */
#include "demarrage/contexte_application.hpp"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

#include "actifs/politique_securite.hpp"
#include "demarrage/fil_demarrage.hpp"

namespace korvel {
namespace {

TEST(FilDemarrage, LaTacheTourneSurUnFilDeHuitMio) {
    std::size_t taille = 0;
    const bool lance = executerSurFilDedie([&] {
#ifdef _WIN32
        ULONG_PTR bas = 0, haut = 0;
        ::GetCurrentThreadStackLimits(&bas, &haut);
        taille = haut - bas;
#else
        // Asks the running thread for its real attributes, so the size measured is the one granted
        // and not merely the one requested.
        pthread_attr_t attributs;
        pthread_getattr_np(pthread_self(), &attributs);
        pthread_attr_getstacksize(&attributs, &taille);
        pthread_attr_destroy(&attributs);
#endif
    });
    // The size is read right after the call, which relies on the task having finished by then. Had
    // it not run, the size would still be 0.
    ASSERT_TRUE(lance);
    EXPECT_GE(taille, kPileFilDemarrage);
}

#ifndef _WIN32
// Windows takes any stack size, rounded up to its allocation unit: no size is refused there.
TEST(FilDemarrage, UnePileImpossibleEstSignalee) {
    bool execute = false;
    // A stack of one byte is below the minimum POSIX threads accept, so the thread cannot start
    // and the task must not run either.
    EXPECT_FALSE(executerSurFilDedie([&] { execute = true; }, 1));
    EXPECT_FALSE(execute);
}
#endif

TEST(ContexteApplication, FenetrePrincipaleEtPolitiqueDeLaPage) {
    const auto contexte = construireContexteApplication();
    ASSERT_TRUE(contexte) << contexte.message();
    const auto& valeur = contexte.valeur();
    EXPECT_EQ(valeur.fenetre.label, "main");
    EXPECT_EQ(valeur.fenetre.titre, "KORVEL Scenarel Pro");
    EXPECT_EQ(valeur.fenetre.largeur, 1200);
    EXPECT_EQ(valeur.fenetre.hauteur, 800);
    EXPECT_EQ(valeur.fenetre.largeurMin, 360);
    EXPECT_EQ(valeur.fenetre.hauteurMin, 560);
    EXPECT_EQ(valeur.origine, "korvel://app");
    EXPECT_NE(valeur.scriptPont.find("messageHandlers"), std::string::npos);
    EXPECT_TRUE(valeur.politiqueSecurite.starts_with("default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:"));
    EXPECT_NE(valeur.politiqueSecurite.find("connect-src 'self' https://korvel.cg https://www.korvel.cg"),
              std::string::npos);
    // The hash is computed from the very script in the context, so a policy built from different
    // text would fail here.
    EXPECT_TRUE(valeur.politiqueSecurite.ends_with(sourceHachageScript(valeur.scriptPont)));
    EXPECT_EQ(valeur.politiqueSecurite.find("ws://"), std::string::npos);
}

TEST(ContexteApplication, SansScriptDuPontLeDemarrageEchoue) {
    // This lookup finds no file whatever the name, which leaves the context without its bridge
    // script.
    const auto contexte = construireContexteApplication([](std::string_view) -> const EntreeActif* { return nullptr; });
    ASSERT_FALSE(contexte);
    EXPECT_EQ(contexte.message(), "script du pont natif absent de la table des fichiers de l'interface");
}

}  // namespace
}  // namespace korvel
