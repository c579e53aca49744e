/*
 * Holds either a value or a refusal in one variant, so callers test ok() first: valeur() on a
 * refusal, or message() on a success, throws std::bad_variant_access.
 */
#pragma once
// A value or the French sentence that explains why the operation was refused.
#include <string>
#include <utility>
#include <variant>

namespace korvel {

struct Refus {
    std::string message;
};

template <typename T>
class Resultat {
public:
    // Both constructors are implicit, so a function can return a plain value or refuser(...)
    // directly.
    Resultat(T valeur) : contenu_(std::move(valeur)) {}
    Resultat(Refus refus) : contenu_(std::move(refus)) {}

    bool ok() const { return std::holds_alternative<T>(contenu_); }
    explicit operator bool() const { return ok(); }
    const T& valeur() const& { return std::get<T>(contenu_); }
    // Chosen on a temporary or moved result, to move the value out instead of copying it.
    T&& valeur() && { return std::get<T>(std::move(contenu_)); }
    const std::string& message() const { return std::get<Refus>(contenu_).message; }

private:
    std::variant<T, Refus> contenu_;
};

inline Refus refuser(std::string message) {
    return Refus{std::move(message)};
}

}  // namespace korvel
