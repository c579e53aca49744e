#pragma once
// "wifi_state.json": what of the server survives a restart of the program (sessions, applied
// operation identifiers, the queue of accepted changes not pulled yet, revision). A failed write of
// sessions is ignored, the server goes on with its memory; an accepted change is only answered once
// it is on file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "identite/identite.hpp"
#include "lan/etat/wifi_runtime.hpp"
#include "systeme/dossiers.hpp"

namespace korvel {

inline constexpr std::string_view kNomFichierEtatWifi = "wifi_state.json";
inline constexpr std::string_view kIdentifiantPaquetParDefaut = identite::kIdentifiantBundle;
// The folder the file went to, before the default came from the build identity, when a snapshot
// carried no usable identifier; its file is taken over once, the first time the server starts
// with none in the current folder.
inline constexpr std::string_view kIdentifiantPaquetAncien = "com.korvel.app";

// <local data>/KORVEL/<cleaned package id>/wifi_state.json; nothing without a local data folder.
std::optional<std::filesystem::path> cheminEtatWifi(std::string_view identifiantPaquet,
                                                    const LectureEnvironnement& environnement);

std::string serialiserEtatWifi(const WifiState& etat);

// Takes from the file's text the valid sessions, the operation identifiers, the queued changes
// (when memory has none) and a larger revision;
// a text that is not a JSON object changes nothing.
void appliquerEtatWifi(WifiState& etat, std::string_view texte, std::uint64_t maintenantMs);

// Under the lock, after every login, logout, accepted change and revocation: the file must learn
// the state. It is written once the lock is released (`partage.ecrivain`), its new content
// replacing the old one whole (temporary file renamed over it), so that a crash never leaves half
// a file.
void sauverEtatWifi(EtatPartage& partage, const LectureEnvironnement& environnement);

// At every start with a valid snapshot, once it is applied. A file that only the old default folder
// holds is moved into the current one first (read where it is when it cannot be moved), so that a
// team keeps its sessions, its revocations and its applied operations across the change of folder.
// The queue on file is taken when memory holds none (a new process), and the caller replays it
// over the tables.
void chargerEtatWifi(WifiState& etat, const LectureEnvironnement& environnement, std::uint64_t maintenantMs);

}  // namespace korvel
