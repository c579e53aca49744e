#pragma once
// How a request for an interface file is answered from the asset table, with the fallbacks that
// let the interface handle its own routes: any unknown path answers the application page.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "actifs/table_actifs.hpp"

namespace korvel {

using RechercheActif = const EntreeActif* (*)(std::string_view cle);

struct ActifServi {
    std::string cle;      // table key that answered, for example "/index.html"
    std::string contenu;  // decompressed bytes
    std::string type;     // media type, with a charset for text
};

using EntetesHttp = std::vector<std::pair<std::string, std::string>>;

// Nothing only when the page itself is missing or an entry is damaged.
std::optional<ActifServi> servirActif(std::string_view cheminRequete, RechercheActif chercher = &chercherEntreeActif);

// Headers of a served file: the content security policy travels with HTML only.
EntetesHttp entetesActif(const ActifServi& actif, std::string_view politiqueSecurite);

}  // namespace korvel
