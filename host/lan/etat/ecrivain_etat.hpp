#pragma once
// Writes the state file outside the server's lock. The content is taken under the lock, where it
// is consistent; the write itself, which waits on the disk, happens after the lock is released, so
// that no device waits for it. Writes are serialised and each writes the newest content prepared,
// so an older content never replaces a newer one.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "commun/erreur_systeme.hpp"

namespace korvel {

class EcrivainEtatWifi {
public:
    // Under the state's lock: the content to write next, replacing one not yet written.
    void preparer(std::filesystem::path chemin, std::string contenu);
    // Without the state's lock: writes the newest content prepared, if it is not written yet.
    void ecrire();
    // Under the state's lock, for what must be on file before the device is answered: writes this
    // content now, in place of any older one not yet written. Empty on success, else the error.
    ErreurSysteme ecrireMaintenant(const std::filesystem::path& chemin, const std::string& contenu);
    // Removes the temporary files an interrupted write left in the state file's folder (the
    // program killed between writing and renaming). Never runs during a write.
    void nettoyerTemporaires(const std::filesystem::path& dossier);

private:
    std::mutex verrouAttente_;
    std::optional<std::pair<std::filesystem::path, std::string>> enAttente_;
    std::mutex verrouEcriture_;
};

}  // namespace korvel
