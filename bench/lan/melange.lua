-- wrk script: a mix of every route (the join with an unknown code answers 404 on purpose, then 429
-- once the join throttle holds this address).
-- Changes reuse a few record ids with a new op_uuid each, so that the data stays the same size.
local fils = 0
local lancement = os.time()

function setup(thread)
  fils = fils + 1
  thread:set("fil", fils)
end

function init(args)
  numero = 0
  jeton = os.getenv("KORVEL_JETON")
end

local function entetes(avecJeton, json)
  local e = { ["Connection"] = "close" }
  if avecJeton then e["Authorization"] = "Bearer " .. jeton end
  if json then e["Content-Type"] = "application/json" end
  return e
end

function request()
  numero = numero + 1
  local choix = numero % 10
  if choix == 0 then return wrk.format("GET", "/api/wifi/info", entetes(false)) end
  if choix == 1 then return wrk.format("GET", "/api/wifi/salt?identifiant=gestion", entetes(false)) end
  if choix == 2 or choix == 3 then return wrk.format("GET", "/api/wifi/snapshot", entetes(true)) end
  if choix == 4 then return wrk.format("GET", "/rejoindre-equipe?invite=123456", entetes(false)) end
  if choix == 5 then return wrk.format("GET", "/icones/menu.svg", entetes(false)) end
  if choix == 6 then return wrk.format("POST", "/api/wifi/logout", entetes(false, true), "{}") end
  if choix == 7 then return wrk.format("OPTIONS", "/api/wifi/mutate", entetes(false)) end
  if choix == 8 then
    return wrk.format("POST", "/api/wifi/rejoindre", entetes(false, true), '{"code":"000000"}')
  end
  local corps = string.format(
    '{"op_uuid":"mel-%d-%d-%d","type":"upsert","table":"creations_pieces_theatre",' ..
      '"record":{"id":"mel-%d","titre_spectacle":"Générale %d"}}', lancement, fil, numero, numero % 50, numero)
  return wrk.format("POST", "/api/wifi/mutate", entetes(true, true), corps)
end
