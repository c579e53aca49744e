-- wrk script: POST /api/wifi/mutate with a new op_uuid for every request, each thread on its own
-- records so that every change is accepted (no version conflict). The bearer token comes from the
-- KORVEL_JETON environment variable.
local fils = 0

function setup(thread)
  fils = fils + 1
  thread:set("fil", fils)
end

function init(args)
  numero = 0
  jeton = os.getenv("KORVEL_JETON")
end

function request()
  numero = numero + 1
  local id = string.format("banc-%d-%d", fil, numero % 200)
  local corps = string.format(
    '{"op_uuid":"op-%d-%d","type":"upsert","table":"creations_pieces_theatre",' ..
      '"record":{"id":"%s","titre_spectacle":"Répétition générale","duree_minutes":%d}}',
    fil, numero, id, numero % 180)
  return wrk.format("POST", "/api/wifi/mutate",
    { ["Authorization"] = "Bearer " .. jeton, ["Content-Type"] = "application/json", ["Connection"] = "close" },
    corps)
end
