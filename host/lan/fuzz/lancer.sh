#!/usr/bin/env bash
# Builds the server's libFuzzer target with clang in its own folder and runs it for a bounded time.
#   host/lan/fuzz/lancer.sh SECONDES
# Needs clang and libclang-rt-14-dev; the interface must be built (ui/dist) for the asset table.
set -euo pipefail
secondes="${1:?usage : lancer.sh SECONDES}"
racine="$(cd "$(dirname "$0")/../../.." && pwd)"
construction="$racine/build/lan-fuzz"
corpus="$construction/corpus"

CC=clang CXX=clang++ cmake -S "$racine/host" -B "$construction" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKORVEL_FENETRE=OFF -DKORVEL_TESTS=OFF -DKORVEL_SANITISEURS=ON -DKORVEL_FUZZ=ON >/dev/null
cmake --build "$construction" --target fuzz_serveur_wifi -j2

# A few seeds so that the search starts from well-formed requests and documents.
mkdir -p "$corpus"
graine() { printf '%b' "$2" >"$corpus/$1"; }
graine requete-get '\x00\x00GET /api/wifi/salt?identifiant=lecteur HTTP/1.1\r\nHost: a\r\n\r\n'
graine requete-post '\x00\x00POST /api/wifi/login HTTP/1.1\r\nContent-Length: 40\r\n\r\n{"identifiant":"lecteur","pin_hash_hex":"11"}'
graine requete-page '\x00\x00HEAD /rejoindre%2Dequipe?invite=1 HTTP/1.1\r\nAuthorization: Bearer x\r\n\r\n'
graine mutation '\x01\x83{"op_uuid":"o","type":"upsert","table":"creations_pieces_theatre","record":{"id":"r1"},"base_version":1}'
graine suppression '\x01\x83{"op_uuid":"d","type":"delete","table":"creations_pieces_theatre","id":"r1"}'
graine connexion '\x01\x01{"identifiant":"operateur","pin_hash_hex":"11","mot_de_passe_hash_hex":"22","nouveau_sel_hex":"a","nouveau_pin_hash_hex":"b","nouveau_mdp_hash_hex":"c","code_invite":"123456"}'
graine rejoindre '\x01\x00{"code":"123456"}'
graine snapshot '\x02\x00{"comptes":[],"tables":{"a":[{"id":"x"}]},"tombstones":[],"structure":{"nomOrganisme":"n"}}'
graine etat '\x03\x00{"applied_op_uuids":["a"],"revision":9,"sessions":[{"token":"t","expire_le_ms":1900000000000}]}'

"$construction/lan/fuzz_serveur_wifi" -max_total_time="$secondes" -max_len=8192 -timeout=10 \
  -print_final_stats=1 "$corpus"
