#pragma once
#include <cstddef>
#include <functional>

namespace korvel {

inline constexpr std::size_t kPileFilDemarrage = 8 * 1024 * 1024;

// Runs the task on a new thread with the given stack size and waits for it.
// False when the thread could not be created (the task has then not run).
bool executerSurFilDedie(const std::function<void()>& tache, std::size_t taillePile = kPileFilDemarrage);

}  // namespace korvel
