/*
 * Words a failed call as its name followed by the system's message, and gives errno values the
 * generic category, comparable with std::errc.
 */
#include "commun/erreur_systeme.hpp"

namespace korvel {

std::string ErreurSysteme::texte() const {
    return appel + " : " + code.message();
}

ErreurSysteme erreurPosix(std::string appel, int numero) {
    return {std::move(appel), {numero, std::generic_category()}};
}

std::string avecTexteSysteme(std::string_view phrase, std::string_view texteSysteme) {
    std::string message(phrase);
    message += ' ';
    message += texteSysteme;
    return message;
}

}  // namespace korvel
